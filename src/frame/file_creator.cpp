/*
 * Answers a request to create a file. The suite's own creator gets the first chance, if the common
 * area asks for it; otherwise the tag selects a layout, a description is built from it, and the
 * record manager creates the file at the caller's path. The outcome goes back in the `result`
 * argument, which both ways share.
 */
#include "frame/file_creator.h"

#include "frame/process.h"
#include "frame/services.h"
#include "schema/files.h"

namespace vermalia {
namespace {

// Positions in the argument list, counted from 0, so their order is part of the calling
// convention.
enum Parameter : size_t { common_area, caller_name, tag, path, record_length, page_size, result };

constexpr std::string_view kNotCreated = "09";

// An alert header is longer than a page of the usual size.
constexpr int kAlertHeaderPageSize = 16384;

// The case file's description ends with two segments that its key count leaves out.
constexpr Segment kSurplusCaseSegments[] = {{0, 4}, {127, 23}};

// The special cases compare addresses, not contents: a copy of a layout would lose its page size,
// filler or extra segments. Pass the constant itself.
std::string description_of(const FileLayout& layout, int length, int page) {
  const bool has_one_key = layout.keys.size() == 1;
  const CreateOptions options{
      .record_length = length,
      .page_size = &layout == &kAlertHeaderFile ? kAlertHeaderPageSize : page,
      .file_flags = has_one_key ? 0 : FileDescription::kBalancedIndexes,
      .filler = has_one_key || &layout == &kRegistrationFile ? '0' : ' '};
  std::string description = describe_file(layout, options);
  if (&layout == &kCaseFile) {
    constexpr int kFlags = SegmentDescription::kDuplicates | SegmentDescription::kAnotherFollows;
    for (const Segment segment : kSurplusCaseSegments) {
      description += describe_segment(segment, kFlags, options.filler);
    }
  }
  return description;
}

// The flag is read again after the call because the called program can change it. Unless it is
// still 'S' and the result says done, `run` goes on to create the file itself.
bool created_by_the_suite(const Context& context, Arguments arguments) {
  const auto is_asked_for = [&] { return context.common[CommonArea::alt_create_flag] == 'S'; };
  if (!is_asked_for()) return false;
  const bool was_called = context.unit.find("Sdaxr776").call(arguments) >= 0;
  return was_called && is_asked_for() && arguments.as<ResultArgument>(result).value() == kDone;
}

// The record and page lengths come from the caller, not from the layout, and the path travels as
// the key.
bool create(const Context& context, const FileLayout& layout, Arguments arguments) {
  std::string description = description_of(layout, arguments.as<BinaryWord>(record_length).value(),
                                           arguments.as<BinaryWord>(page_size).value());
  PositionBlock position;
  const Status status = call_record_manager(context, position,
                                            {.operation = Operation::create,
                                             .data = description,
                                             .data_length = static_cast<int>(description.size()),
                                             .key = arguments.bytes(path)});
  if (status != Status::ok) report_failure(context, layout.tag, Operation::create, status);
  return status == Status::ok;
}

class FileCreator final : public Process {
 public:
  FileCreator() : Process("OVRMR01") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    if (created_by_the_suite(context, arguments)) return Exit::unlogged;
    // An unknown tag gives a null layout, which leaves `failed` false, so the caller is told that
    // all is done.
    const FileLayout* layout = file_tagged(kModuleFiles, arguments.as<NameArgument>(tag).value());
    const bool failed = layout && !create(context, *layout, arguments);
    arguments.as<ResultArgument>(result) = failed ? kNotCreated : kDone;
    return Exit::logged;
  }
};

}  // namespace

ProgramEntry file_creator_program() {
  // The sizes follow `Parameter` from `caller_name` to `result`; the common area has no entry.
  return process_entry<FileCreator>(
      "OVRMR01", {NameArgument::kSize, NameArgument::kSize, FileDefinitionRecord::short_path.kWidth,
                  BinaryWord::kSize, BinaryWord::kSize, ResultArgument::kSize});
}

}  // namespace vermalia
