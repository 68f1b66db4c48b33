/*
 * Turns a tag into a path, a record length and a page size. The dictionary is asked first: an
 * entry that it finds passes through two path services, and a tag that it does not know goes to a
 * fallback program. The common area is shared with all of these programs, so the occasion is noted
 * there before the first call.
 */
#include "frame/file_definition.h"

#include "frame/patience.h"
#include "frame/services.h"
#include "schema/service_records.h"
#include "schema/table_interface.h"

namespace vermalia {
namespace {

using Definition = FileDefinitionRecord;

constexpr std::string_view kDictionary = "SDAXA02";

void note_occasion(CommonArea& common, const LookupOccasion& occasion) {
  common.set(CommonArea::saved_operation, occasion.operation);
  common.set(CommonArea::saved_key_number, occasion.key_number);
  common.set(CommonArea::saved_open_mode, occasion.open_mode);
  // This copy is one character longer: operation "00000" is stored as "000000".
  common.set(CommonArea::lookup_operation, concat('0', occasion.operation));
}

// The suite's convention is that the common area shows the last upper-casing.
void fold_case(CommonArea& common, Bytes text) {
  make_upper_case(text);
  common.set(CommonArea::lib_length, static_cast<int>(text.size()));
  common.set(CommonArea::lib_result, '\0');
}

Status ask_dictionary(const Context& context, std::string_view tag, Definition& definition) {
  for (Patience patience(context.unit);;) {
    // Set anew in each round, because the call before it was handed the same record and may have
    // changed it.
    definition.set(Definition::tag, tag);
    // Starts as a failure, so a call that leaves the answer untouched is not taken for success.
    StatusArgument answer(static_cast<int>(Status::unavailable));
    context.unit.find(kDictionary)(
        context.common, OperationArgument(static_cast<int>(Operation::get_equal)), definition,
        answer, KeyNumberArgument(0), OpenModeArgument(static_cast<int>(OpenMode::read_only)));
    if (status_of(answer) != Status::locked || !patience.wait()) return status_of(answer);
  }
}

// The order matters: the short path is folded before either service runs, and the results are read
// from `definition` only after both have had it.
FileDefinition map_path(const Context& context, NameArgument& tag, Definition& definition) {
  fold_case(context.common, definition.bytes(Definition::short_path));
  Callee& path_service = context.unit.find("Sdaxr995");
  path_service(context.common, tag, definition.bytes(Definition::path),
               definition.bytes(Definition::second_path));
  path_service.release();
  Callee& definition_service = context.unit.find("Sdaxr991");
  definition_service(context.common, definition);
  definition_service.release();

  // This is a success with an empty definition, 44 blanks and zero lengths, so callers must check
  // the path too.
  if (context.common[CommonArea::path_mode] == '1' && is_blank(definition[Definition::path])) {
    return {};
  }
  return {std::string(definition[Definition::path]),
          static_cast<int>(definition[Definition::record_length]),
          static_cast<int>(definition[Definition::page_size])};
}

// The requesting process is named in the common area only for the length of the call. The result
// argument is a temporary that nobody reads: a blank path or a record length of 0 or less is what
// counts as not found, while the page size is not checked.
Result<FileDefinition> ask_fallback(const Context& context, NameArgument& tag) {
  Chars<FileDefinition::kPathWidth> path;
  BinaryWord record_length(0);
  BinaryWord page_size(0);
  context.common.set(CommonArea::def_request_name, context.common[CommonArea::process_name]);
  context.unit.find("SDAXR01")(context.common, tag, path, record_length, page_size,
                               ResultArgument());
  context.common.fill(CommonArea::def_request_name, ' ');

  if (is_blank(path.value()) || record_length.value() <= 0) {
    return Failure{kDictionary, Status::key_not_found};
  }
  return FileDefinition{std::string(path.value()), record_length.value(), page_size.value()};
}

// The flag is 'S' only while the error is reported, and is back to 'N' before the run ends with
// the reporter's exit code.
void end_run(const Context& context, Status answer) {
  context.common.set(CommonArea::fatal_report_flag, 'S');
  const int exit_code = call_error_reporter(context, kDictionary, Operation::get_equal, answer);
  context.common.set(CommonArea::fatal_report_flag, 'N');
  context.unit.end(exit_code);
}

}  // namespace

Result<FileDefinition> look_up_file(const Context& context, std::string_view tag,
                                    const LookupOccasion& occasion) {
  note_occasion(context.common, occasion);
  NameArgument upper_tag(tag);
  fold_case(context.common, upper_tag.bytes());

  Definition definition;
  const Status answer = ask_dictionary(context, upper_tag.value(), definition);
  if (answer == Status::ok) return map_path(context, upper_tag, definition);
  if (answer == Status::key_not_found) return ask_fallback(context, upper_tag);
  // Still locked here means that `ask_dictionary` has run out of patience; this is reported, but
  // the run goes on and the caller gets the failure.
  if (answer == Status::locked) {
    report_failure(context, kDictionary, Operation::get_equal, answer);
  } else {
    end_run(context, answer);
  }
  return Failure{kDictionary, answer};
}

}  // namespace vermalia
