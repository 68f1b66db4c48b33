// A cash operation at the teller's window, with all that a cash screen passes for it.
//
//   TellerOperation deposit = cash_deposit({customer(7)}, today, units(40'000));
//   deposit.initialise(context);
//   deposit.registration = registration({customer(7)}, today, units(40'000));
//   if (deposit.evaluate(context) == "01") deposit.print_and_store(context);
#pragma once

#include <string>

#include "registration/teller/arguments.h"
#include "suite/operation_records.h"
#include "support/builders/registrations.h"

namespace vermalia::builders {

struct TellerOperation {
  std::string_view program = "OVRMR02";  // or "OVRMR02A"

  teller::MovementRecord movement;
  OperationTypeRecord type;
  teller::CurrencyGroup currency;
  RegistrationRecord registration;
  teller::DocumentTypeArgument document_type;
  teller::DocumentNumberArgument document_number;
  teller::NameOrAddressArgument first_surname;
  teller::NameOrAddressArgument second_surname;
  teller::NameOrAddressArgument given_names;
  teller::NameOrAddressArgument address;
  teller::AccountArgument account;
  teller::ThresholdGroupArgument threshold_group;

  // Each gives the program's result, and throws when the call cannot be made.
  std::string initialise(const Context& context);
  std::string evaluate(const Context& context) { return call(context, "00"); }
  std::string print_and_store(const Context& context) { return call(context, "90"); }
  std::string print_only(const Context& context) { return call(context, "91"); }
  std::string store_with_register_form(const Context& context);  // `OVRMR05`

  // Makes it an operation in the foreign currency, whose mark is "EXT".
  void use_foreign_currency();

 private:
  std::string call(const Context& context, std::string_view mode);
};

// Into the beneficiary's first account, with the beneficiary typed in, and with the registration
// that `registration` gives for the same arguments.
TellerOperation cash_deposit(const Participants& participants, Date day, Money amount,
                             int transaction = 1);

}  // namespace vermalia::builders
