/*
 * Builds cash registrations in memory and writes a set of them to an account's copy file.
 * `registration` fills one record in layers: the initialised record, the three participants
 * through `cast`, what every deposit has in common, and last the values of this one transaction.
 * `printed` takes such a record further, to the state it has after printing. Tests change single
 * fields on the returned record, which is a plain value.
 */
#include "support/builders/registrations.h"

#include "suite/accounts.h"
#include "suite/participants.h"
#include "support/builders/catalogues.h"
#include "support/builders/customers.h"
#include "support/builders/parameters.h"
#include "support/builders/storing.h"

namespace vermalia::builders {
namespace {

using R = RegistrationRecord;

// Copies what the operation type's catalogue record holds and fixes the rest by constants, so that
// the registration agrees with the catalogue on type, module, class and description. The catalogue
// has the type code as digits, the registration as a number.
void describe_deposit(RegistrationRecord& record) {
  const OperationTypeRecord type = operation_type(kSavingsDeposit);
  record.set(R::operation_type_code, read_digits(type[OperationTypeRecord::type_code]));
  record.set_text(R::module_code, type[OperationTypeRecord::module_code]);
  record.set_text(R::operation_class, type[OperationTypeRecord::subtype]);
  record.set(R::operation_type_description, type[OperationTypeRecord::description]);
  record.set(R::currency_code, kLocalCurrency);
  record.set(R::reported_funds_type, '1');
  record.set(R::reported_operation_type, 1);
  record.set(R::operation_type_text, type[OperationTypeRecord::description]);
  record.set(R::funds_origin_code, 1);
  record.set(R::funds_type_text, "VENTAS DEL MES");
  record.set(R::operation_scope, R::kNational);
  record.set(R::intermediation_flag, R::kNoIntermediary);
  record.set(R::channel_code, R::kAtTheCounter);
  record.set(R::selection_code, kSelectionCode);
}

}  // namespace

void cast(RegistrationRecord& registration, Role role, const CustomerRecord& customer) {
  using P = PersonBlock;
  // The customer's identity goes onto an initialised block first; the fields set after it win over
  // whatever the two steps before left there.
  P person = initial_person();
  copy_identity(customer, person);
  person.set(P::occupation_code, kOccupation);
  person.set(P::occupation, "COMERCIANTE");
  person.set(P::locality, customer[CustomerRecord::locality]);
  person.set(P::nationality, "ANDALIA");
  person.set(P::person_type_code, 1);
  person.set(P::economic_activity_code, customer[CustomerRecord::activity_code]);
  person.set(P::economic_activity, "VENTA AL POR MENOR");
  // The number is trimmed of its padding before its digits are read.
  person.set(P::tax_document_number, read_digits(trim(customer[CustomerRecord::tax_number])));
  // The document has a place of its own in the registration, outside the person block, so it is
  // set separately for the same role.
  registration.document(role) = customer[CustomerRecord::first_document];
  registration.set_person(role, person);
}

RegistrationRecord registration(const Participants& participants, Date day, Money amount,
                                int transaction) {
  R record;
  initialise(record, kInstitution);
  cast(record, Role::performer, participants.performer);
  cast(record, Role::orderer, participants.orderer);
  cast(record, Role::beneficiary, participants.beneficiary);
  describe_deposit(record);
  record.set(R::operation_date, day);
  record.set(R::operation_time, Time(10000000));
  record.set(R::transaction_number, transaction);
  record.set_text(R::office_code, participants.beneficiary[CustomerRecord::office_code]);
  record.set(R::transaction_amount, amount);
  // In local currency both amounts are the same, and no exchange rate is applied.
  record.set(R::local_amount, amount);
  record.set(R::account_number, written_number_of(account_of(participants.beneficiary)));
  record.set(R::accum_mark, R::kIndividual);
  return record;
}

// Works on its own copy, so the caller's registration stays unprinted.
RegistrationRecord printed(RegistrationRecord registration) {
  const Date day = registration[R::operation_date];
  registration.set(R::form_mark, R::kPrinted);
  registration.set(R::accum_date, day);
  registration.set(R::user_id, 1);
  registration.set(R::station_id, 1);
  registration.set(R::stamp_mark, R::kStamped);
  registration.set(R::working_date, day);
  return registration;
}

void write_account_copy(const Context& context, const SavingsAccountRecord& account,
                        const std::vector<RegistrationRecord>& registrations) {
  const auto path = account_file_path(context.common, account[SavingsAccountRecord::account_key],
                                      kAccountCopyName);
  LocalFile copy(context.unit, "account copy", path.value(), kAccountCopyLayout);
  // Opening, writing and closing are each checked, so a file that could not be completed stops the
  // test with an exception. Records are written in the order given.
  require(copy.open_output());
  for (const RegistrationRecord& record : registrations) require(copy.write(record.text()));
  require(copy.close());
}

}  // namespace vermalia::builders
