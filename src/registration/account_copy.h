// The registrations of one savings account, which the suite sets aside for the signed-on user.
//
//   AccountCopy copy(context, account_key);
//   RegistrationRecord registration;
//   Reply read = copy.read_first(registration);
//   for (; read; read = copy.read_next(registration)) use(registration);
//   if (read.failed()) return read.error();
#pragma once

#include <optional>
#include <string_view>

#include "frame/context.h"
#include "frame/local_file.h"
#include "frame/registration_record.h"

namespace vermalia {

// The file is closed with its owner. No failure is reported here.
class AccountCopy {
 public:
  enum class Access { read, read_and_erase };

  // Names the file in failures.
  static constexpr std::string_view kName = "ACCTCOPY";

  AccountCopy(const Context& context, std::string_view account_key, Access access = Access::read);

  // Opens the file afresh, and may be called again for each further pass. A copy that is empty or
  // missing, or whose name would form no safe path, answers `absent`.
  Reply read_first(RegistrationRecord& registration);
  // In key order; `absent` after the last.
  Reply read_next(RegistrationRecord& registration);

  // Takes out the registration with this key. Reading goes on where it was.
  Reply erase(const RegistrationRecord& registration);
  // For after a failed erase, which may have taken effect all the same. False when it cannot be
  // told. It ends the pass.
  bool surely_holds(RegistrationRecord registration);
  // Removes the file and its index, with whatever is left in them.
  void remove();

 private:
  std::optional<LocalFile> file_;
  Access access_;
};

}  // namespace vermalia
