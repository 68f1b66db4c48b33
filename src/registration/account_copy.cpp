/*
 * Goes through a local file of registrations in key order and narrows down which replies may mean
 * that nothing is left. `read_first` opens the file, moves to the lowest key and hands over to
 * `read_next`. Without a path there is no file, and reading or erasing then answers that nothing
 * is there.
 */
#include "registration/account_copy.h"

#include "suite/accounts.h"

namespace vermalia {
namespace {

Reply nothing_there() { return {AccountCopy::kName, Status::end_of_file}; }

// An absent copy gets deleted, so each step has just one answer that may say so.
Reply absent_only_on(Status status, const Reply& reply) {
  if (reply.status() == status) return nothing_there();
  // Any other absent answer becomes a failure, so that a caller does not take it for the end and
  // delete the copy.
  return reply.absent() ? Reply(AccountCopy::kName, Status::io_error) : reply;
}

}  // namespace

AccountCopy::AccountCopy(const Context& context, std::string_view account_key, Access access)
    : access_(access) {
  if (const auto path = account_file_path(context.common, account_key, kAccountCopyName)) {
    file_.emplace(context.unit, kName, *path, kAccountCopyLayout);
  }
}

Reply AccountCopy::read_first(RegistrationRecord& registration) {
  if (!file_) return nothing_there();
  const Reply opened = access_ == Access::read ? file_->open_input() : file_->open_update();
  if (!opened) return absent_only_on(Status::file_not_found, opened);

  RegistrationRecord lowest;
  // No key sorts below zero bytes, so the pass starts at the first record.
  lowest.fill('\0');
  const Reply started = file_->start_at_least(lowest.text());
  return started ? read_next(registration) : absent_only_on(Status::key_not_found, started);
}

Reply AccountCopy::read_next(RegistrationRecord& registration) {
  if (!file_) return nothing_there();
  return absent_only_on(Status::end_of_file, file_->read_next(registration.bytes()));
}

Reply AccountCopy::erase(const RegistrationRecord& registration) {
  return file_ ? file_->erase(registration.text()) : nothing_there();
}

bool AccountCopy::surely_holds(RegistrationRecord registration) {
  if (!file_) return false;
  ignore(file_->close());  // it may answer for the failed erase once more
  // The read overwrites `registration`, hence the parameter by value. A failed open gives false
  // just as a failed read does.
  return file_->open_input() && file_->read(registration.bytes());
}

void AccountCopy::remove() {
  if (file_) file_->remove();
}

}  // namespace vermalia
