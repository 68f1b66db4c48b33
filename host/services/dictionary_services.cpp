#include "host/paths.h"
#include "host/services/services.h"
#include "schema/files.h"
#include "schema/service_records.h"
#include "schema/table_arguments.h"

namespace qort {
namespace {

constexpr int kDictionaryPageSize = 4096;
constexpr std::string_view kNotCreated = "99";

Status define(FileDefinitionRecord& definition) {
  using Definition = FileDefinitionRecord;
  const std::string tag = upper_case(definition[Definition::tag]);
  const FileLayout* file = file_tagged(kModuleFiles, tag);
  if (!file) file = file_tagged(kSpoolFiles, tag);
  if (!file) return Status::key_not_found;
  definition = {};
  definition.set(Definition::tag, file->tag);
  definition.set(Definition::path, data_file_path(file->tag));
  definition.set(Definition::record_length, static_cast<int64_t>(file->record_length));
  definition.set(Definition::page_size, kDictionaryPageSize);
  return Status::ok;
}

Status consult_dictionary(Operation operation, FileDefinitionRecord& definition) {
  if (operation == Operation::get_equal) return define(definition);
  return operation == Operation::close ? Status::ok : Status::invalid_operation;
}

int dictionary(Arguments arguments) {
  const TableArguments call(arguments);
  const auto operation = static_cast<Operation>(call.operation().value());
  auto& definition = overlay<FileDefinitionRecord>(call.record());
  call.status() = static_cast<int>(consult_dictionary(operation, definition));
  return 0;
}

// There is no other creator here, so the library's own goes to work.
int decline_to_create(Arguments arguments) {
  arguments.as<ResultArgument>(6) = kNotCreated;
  return 0;
}

// Every table lies on this machine.
int name_no_server(Arguments arguments) {
  auto& server = arguments.as<ServerPathRecord>(2);
  server.fill(ServerPathRecord::server_name, ' ');
  server.set(ServerPathRecord::share_letter, ' ');
  return 0;
}

}  // namespace

Programs dictionary_services() {
  constexpr size_t kCommon = CommonArea::kSize;
  constexpr size_t kAny = kUnmeasured;
  return {{"SDAXA02", parameter_sizes({.file = {.record_length = FileDefinitionRecord::kSize}}),
           dictionary},
          {"SDAXR01", {kCommon, kAny, kAny, kAny, kAny, kAny}, do_nothing},
          {"Sdaxr995", {kCommon, kAny, kAny, kAny}, do_nothing},
          {"Sdaxr991", {kCommon, kAny}, do_nothing},
          {"Sdaxr776",
           {kCommon, kAny, kAny, kAny, kAny, kAny, ResultArgument::kSize},
           decline_to_create},
          {"SDAXA43", {kCommon, kAny, ServerPathRecord::kSize, kAny, kAny, kAny}, name_no_server}};
}

}  // namespace qort
