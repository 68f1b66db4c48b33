#include "frame/services.h"

#include "schema/service_records.h"

namespace vermalia {
namespace {

constexpr std::string_view kErrorReporter = "SDAXR31";
constexpr std::string_view kErrorLog = "LOG-ERROR";

bool call_with_path(const Context& context, std::string_view service, std::string_view path) {
  std::string path_argument(path);
  ResultArgument result;
  context.unit.find(service)(Bytes(path_argument), result);
  return result.value() == kDone;
}

}  // namespace

Status call_record_manager(const Context& context, PositionBlock& position,
                           const RecordManagerCall& call) {
  BinaryWord operation(static_cast<int>(call.operation));
  BinaryWord status(static_cast<int>(Status::unavailable));
  BinaryWord data_length(call.data_length);
  BinaryWord key_number(call.key_number);
  context.unit.record_manager()(operation, status, position, call.data, data_length, call.key,
                                key_number, context.common.bytes(CommonArea::rm_client_id),
                                context.common.bytes(CommonArea::rm_client_word));
  return static_cast<Status>(status.value());
}

int call_error_reporter(const Context& context, std::string_view name, Operation operation,
                        Status status) {
  return context.unit.find(kErrorReporter)(context.common, NameArgument(name),
                                           BinaryWord(static_cast<int>(operation)),
                                           BinaryWord(static_cast<int>(status)));
}

void report_failure(const Context& context, std::string_view name, Operation operation,
                    Status status) {
  call_error_reporter(context, name, operation, status);
  context.unit.find(kErrorReporter).release();
}

void log_error(const Context& context, std::string_view line) {
  std::string text(line);
  blank_controls(text);  // a suite may write it as it stands, and it is one line
  context.unit.find(kErrorLog)(context.common, Bytes(text));
}

bool file_exists(const Context& context, std::string_view path) {
  return call_with_path(context, "EXIST", path);
}

void remove_file(const Context& context, std::string_view path) {
  call_with_path(context, "REMOVE", path);
}

void clean_text(const Context& context, Bytes text) {
  CleanTextArea area(as_text(text));
  context.unit.find("QUITA")(context.common, area, BinaryLong(static_cast<int>(text.size())));
  put_text(text, area.value());
}

}  // namespace vermalia
