/*
 * Sends begin, end and abort requests to one service and keeps in `is_open_` whether a transaction
 * still has to be ended. The shared error flag decides how it ends: set, `commit` turns into an
 * abort and a failure.
 */
#include "suite/transaction.h"

#include <utility>

#include "frame/services.h"

namespace vermalia {
namespace {

constexpr std::string_view kService = "TRANSAC";

}  // namespace

Transaction::Transaction(const Context& context)
    : context_(context), service_(context.unit.find(kService)) {}

Result<> Transaction::begin() {
  context_.clear_error_flag();
  // Success with `is_open_` still false, so a later `commit` or `abort` sends nothing.
  if (!is_wanted()) return {};
  if (const auto begun = try_to_begin(); !begun) return refused(begun.error());
  return {};
}

Result<> Transaction::take_over() {
  if (!is_wanted()) return {};
  Result<> begun = try_to_begin();
  if (!begun && begun.error().status == Status::transaction_active) {
    // Adopts the transaction found open; otherwise `commit` and `abort` would pass over it.
    is_open_ = true;
    // Tested here because `commit` would abort too, but return a failure and prevent the second
    // try.
    if (context_.error_flagged()) {
      abort();
    } else if (auto ended = commit(); !ended) {
      return ended;
    }
    begun = try_to_begin();
  }
  if (!begun) return refused(begun.error());
  context_.clear_error_flag();
  return {};
}

Result<> Transaction::commit() {
  if (context_.error_flagged()) {
    abort();
    return Failure{kService};
  }
  if (!is_open_) return {};
  if (const auto ended = send(Operation::end_transaction); !ended) {
    abort();
    return refused(ended.error());
  }
  is_open_ = false;
  return {};
}

void Transaction::abort() {
  // Cleared before sending, so the destructor does not repeat an abort, even a failed one.
  if (!std::exchange(is_open_, false)) return;
  ignore(send(Operation::abort_transaction));
  context_.unit.count_abort();
}

bool Transaction::is_wanted() const {
  return context_.common[CommonArea::transaction_switch] != '2';
}

Result<> Transaction::try_to_begin() {
  const Result<> begun = send(Operation::begin_concurrent_transaction);
  if (begun) is_open_ = true;
  return begun;
}

Failure Transaction::refused(Failure failure) const {
  context_.flag_error();
  return failure;
}

Result<> Transaction::send(Operation operation) {
  // Preset to a failure, so a call that leaves the status untouched does not pass for success.
  StatusArgument status(static_cast<int>(Status::unavailable));
  service_(context_.common, OperationArgument(static_cast<int>(operation)), status,
           KeyNumberArgument(0), OpenModeArgument(static_cast<int>(OpenMode::normal)));
  service_.release();
  return Reply(kService, status_of(status));
}

}  // namespace vermalia
