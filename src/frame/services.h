// The suite's services that the frame itself stands on.
#pragma once

#include <string_view>

#include "frame/context.h"
#include "schema/table_interface.h"

namespace vermalia {

struct RecordManagerCall {
  Operation operation;
  Bytes data;
  int data_length = 0;
  Bytes key;           // the path, for an open, a close or a create
  int key_number = 0;  // the mode, for an open
};

Status call_record_manager(const Context& context, PositionBlock& position,
                           const RecordManagerCall& call);

// Tells the suite's error reporter that `operation` on the table or file `name` answered `status`.
void report_failure(const Context& context, std::string_view name, Operation operation,
                    Status status);

// The same without releasing the reporter afterwards; gives its return code.
int call_error_reporter(const Context& context, std::string_view name, Operation operation,
                        Status status);

// Adds `line` to the suite's error log, for a failure that the error reporter's name, operation
// and status cannot tell. A suite that does not offer the service loses only the line.
void log_error(const Context& context, std::string_view line);

// What a program left in a status argument. Anything but a number is a failure.
inline Status status_of(const StatusArgument& answer) {
  return static_cast<Status>(
      parse_digits(answer.text()).value_or(static_cast<int>(Status::unavailable)));
}

// Of these the table programs report nothing: the caller is expected to deal with them.
constexpr bool is_ordinary(Status status) {
  return status == Status::ok || status == Status::not_open || status == Status::key_not_found ||
         status == Status::duplicate_key || status == Status::end_of_file;
}

// Beside those, they are silent on a file that they could not create and on a call that they
// dropped.
constexpr bool goes_unreported(Status status) {
  return is_ordinary(status) || status == Status::file_not_found || status == Status::unavailable;
}

// Both see record-manager files and local files alike. The path goes out as wide as it comes.
bool file_exists(const Context& context, std::string_view path);
void remove_file(const Context& context, std::string_view path);

// Has the suite clean a text of at most 4096 characters in place.
void clean_text(const Context& context, Bytes text);

}  // namespace vermalia
