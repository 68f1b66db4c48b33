// Failures are values.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "schema/record_manager.h"

namespace vermalia {

// What gave an answer that the work cannot go on from, and the answer.
struct Failure {
  std::string_view source;  // a constant: the name of a table, a file or a service
  Status status = Status::unavailable;
};

// A value, or the reason why there is none. `Result<>` is plain success or failure.
template <class Value = void, class Error = Failure>
class [[nodiscard]] Result {
 public:
  Result(Value value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  explicit operator bool() const { return outcome_.index() == 0; }
  Value& operator*() { return std::get<0>(outcome_); }
  const Value& operator*() const { return std::get<0>(outcome_); }
  Value* operator->() { return &**this; }
  const Value* operator->() const { return &**this; }
  const Error& error() const { return std::get<1>(outcome_); }

 private:
  std::variant<Value, Error> outcome_;
};

template <class Error>
class [[nodiscard]] Result<void, Error> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const Error& error() const { return error_.value(); }

 private:
  std::optional<Error> error_;
};

// The answer of a table or a file to one operation. It is true when the operation was done.
class [[nodiscard]] Reply {
 public:
  Reply(std::string_view source, Status status) : answer_{source, status} {}

  explicit operator bool() const { return status() == Status::ok; }
  Status status() const { return answer_.status; }

  // No such record, no further record, or a table that has no file yet.
  bool absent() const {
    return status() == Status::key_not_found || status() == Status::end_of_file ||
           status() == Status::not_open;
  }
  bool duplicate() const { return status() == Status::duplicate_key; }
  // For a read: it neither gave a record nor said that there is none.
  bool failed() const { return !*this && !absent(); }

  Failure error() const { return answer_; }
  // Anything but "done" is a failure.
  operator Result<>() const { return *this ? Result<>() : error(); }

 private:
  Failure answer_;
};

// Says in so many words that an outcome changes nothing for the caller.
template <class Outcome>
void ignore(const Outcome& /*outcome*/) {}

}  // namespace vermalia
