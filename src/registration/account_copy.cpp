#include "registration/account_copy.h"

#include "suite/accounts.h"

namespace vermalia {
namespace {

Reply nothing_there() { return {AccountCopy::kName, Status::end_of_file}; }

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
  if (!opened) return opened.status() == Status::file_not_found ? nothing_there() : opened;

  RegistrationRecord lowest;
  lowest.fill('\0');
  const Reply started = file_->start_at_least(lowest.text());
  return started ? read_next(registration) : started;
}

Reply AccountCopy::read_next(RegistrationRecord& registration) {
  return file_ ? file_->read_next(registration.bytes()) : nothing_there();
}

Reply AccountCopy::erase(const RegistrationRecord& registration) {
  return file_ ? file_->erase(registration.text()) : nothing_there();
}

void AccountCopy::remove() {
  if (file_) file_->remove();
}

}  // namespace vermalia
