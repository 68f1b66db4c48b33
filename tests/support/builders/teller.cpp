/*
 * Calls the cash programs with the arguments that a cash screen would pass. `cash_deposit` fills
 * in a `TellerOperation`, whose methods find a program by name in the context's unit, call it and
 * return the text of its verdict. The arguments are members of the operation, so a test can change
 * them between one call and the next.
 */
#include "support/builders/teller.h"

#include <stdexcept>

#include "support/builders/catalogues.h"

namespace vermalia::builders {
namespace {

using teller::CurrencyGroup;
using teller::MovementRecord;

// Only a negative code is a refusal. It says whether the call was made; the program's answer is in
// the verdict argument.
void require_call(int code) {
  if (code < 0) throw std::runtime_error("the call was refused with " + std::to_string(code));
}

}  // namespace

// The amount is not put back afterwards, so give the operation its registration again before
// evaluating the real one.
std::string TellerOperation::initialise(const Context& context) {
  registration.set(RegistrationRecord::transaction_amount, Money());
  return evaluate(context);
}

// Calls this one program whatever `program` says, and with fewer arguments: no mode, identity or
// threshold group.
std::string TellerOperation::store_with_register_form(const Context& context) {
  teller::VerdictArgument result;
  require_call(context.unit.find("OVRMR05")(context.common, movement, type, currency, registration,
                                            account, result));
  return std::string(result.text());
}

// Call it after any new assignment to `registration`, since that brings the local currency's code
// back. The amounts are not converted.
void TellerOperation::use_foreign_currency() {
  currency.set_text(CurrencyGroup::currency_code, kForeignCurrency);
  currency.set(CurrencyGroup::mark, "EXT");
  registration.set(RegistrationRecord::currency_code, kForeignCurrency);
}

// Whichever program is named has to take these arguments in this order. The verdict is local, so
// its text is returned as a string of its own.
std::string TellerOperation::call(const Context& context, std::string_view mode) {
  teller::VerdictArgument result;
  require_call(context.unit.find(program)(context.common, movement, type, currency, registration,
                                          document_type, document_number, first_surname,
                                          second_surname, given_names, address, account, result,
                                          teller::ModeArgument(mode), threshold_group));
  return std::string(result.text());
}

TellerOperation cash_deposit(const Participants& participants, Date day, Money amount,
                             int transaction) {
  const CustomerRecord& beneficiary = participants.beneficiary;
  TellerOperation deposit;
  deposit.type = operation_type(kSavingsDeposit);
  deposit.currency.set_text(CurrencyGroup::currency_code, kLocalCurrency);
  deposit.registration = registration(participants, day, amount, transaction);
  // Taken from the registration just built, so that both name the same account.
  deposit.account = deposit.registration[RegistrationRecord::account_number];
  deposit.threshold_group = beneficiary[CustomerRecord::type_code];

  const OfficeRecord branch = office(beneficiary[CustomerRecord::office_code]);
  // Number and amount repeat those of the registration, so the movement describes the same
  // transaction.
  deposit.movement.set(MovementRecord::transaction_number, digits(transaction, 6));
  deposit.movement.set(MovementRecord::office_code, branch[OfficeRecord::office_code]);
  deposit.movement.set(MovementRecord::office_name, branch[OfficeRecord::name]);
  deposit.movement.set(MovementRecord::amount, amount);

  deposit.document_type = beneficiary[CustomerRecord::first_document][IdentityDocument::type];
  deposit.document_number = beneficiary[CustomerRecord::first_document][IdentityDocument::number];
  deposit.first_surname = beneficiary[CustomerRecord::first_surname];
  deposit.second_surname = beneficiary[CustomerRecord::second_surname];
  deposit.given_names = beneficiary[CustomerRecord::given_names];
  deposit.address = beneficiary[CustomerRecord::street];
  return deposit;
}

}  // namespace vermalia::builders
