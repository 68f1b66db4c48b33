/*
 * Turns what a cash screen passes into registration fields, form particulars and keys. The structs
 * hold references, so their const methods still write to the caller's registration and common
 * area. The typed beneficiary can be copied into any role, and describe_operation adds the
 * operation's side.
 */
#include "registration/teller/teller_call.h"

#include "suite/accounts.h"

namespace vermalia::teller {

using P = PersonBlock;
using R = RegistrationRecord;

// Brought to the field's full width, because it is compared as text with kLocalCurrency and used
// as part of the exchange rate's key.
std::string CashOperation::currency_code() const {
  return digits(currency[CurrencyGroup::currency_code], CurrencyGroup::currency_code.kWidth);
}

void CashOperation::announce_office() const {
  // The common area's number has one more zero in front: office 101 becomes 0101.
  context.common.set(CommonArea::office_number, concat('0', office()));
}

// The amount comes from the registration and not the movement, so the registration must have its
// transaction amount by now. The moment joins the working date to the clock's time.
forms::Particulars CashOperation::particulars() const {
  const CommonArea& common = context.common;
  return {.institution_name = common[CommonArea::heading_name],
          .office_name = movement[MovementRecord::office_name],
          .account = account.value(),
          .transaction_number = movement[MovementRecord::transaction_number],
          .currency_mark = is_in_local_currency() ? common[CommonArea::home_currency_text]
                                                  : currency[CurrencyGroup::short_mark],
          .amount = registration[R::transaction_amount],
          .moment = {context.working_date(), context.unit.now().time}};
}

// Blank arguments are copied as well and replace any name the registration had.
void TypedBeneficiary::copy_names_to(RegistrationRecord& registration, Role role) const {
  registration.set(R::of(role, P::first_surname), first_surname.value());
  registration.set(R::of(role, P::second_surname), second_surname.value());
  registration.set(R::of(role, P::given_names), given_names.value());
}

void TypedBeneficiary::copy_to(RegistrationRecord& registration, Role role) const {
  registration.document(role) = document;
  copy_names_to(registration, role);
  registration.set(R::of(role, P::address), address.value());
}

// Uses the institution of the context, not institution(), which is the operation type's and may
// differ.
std::string TellerCall::account_key() const {
  return account_key_of(context.institution(), account.value());
}

void TellerCall::describe_operation() const {
  registration.set(R::institution_code, institution());
  // A zero goes in front of the type code, so 12 is stored as 012.
  registration.set_text(R::operation_type_code, concat('0', type[OperationTypeRecord::type_code]));
  // The module code and the class below are what MonthlyAccumulation later reads to decide whether
  // a stored amount adds or subtracts.
  registration.set_text(R::module_code, module_code());
  registration.set_text(R::operation_class, type[OperationTypeRecord::subtype]);
  registration.set(R::operation_type_description, description());
  registration.set_text(R::office_code, office());
}

}  // namespace vermalia::teller
