/*
 * Takes one call of a cash screen from its arguments to a verdict. run() reads the arguments, puts
 * the program's name in the common area and hands over to serve(), which deals with unlisted types
 * and zero amounts before serve_operation() checks the exemptions and the threshold record. From
 * there the call is either valued and given to the derived class's evaluate(), or declared,
 * printed and perhaps stored. The outcome pairs the verdict for the caller with the kind of exit,
 * which also decides whether the tables are closed.
 */
#include "registration/teller/cash_registration.h"

#include "frame/core_tables.h"
#include "registration/reporting.h"
#include "registration/teller/storing.h"
#include "suite/accounts.h"
#include "suite/cash_thresholds.h"
#include "suite/customers.h"
#include "suite/participants.h"

namespace vermalia::teller {
namespace {

using R = RegistrationRecord;

constexpr size_t kVerdictArgument = 12;

// Arguments are counted from 1 after the common area, in the order of argument_sizes(). Number 12
// is left out here because it is the verdict, which run() writes. The type comes in separately, as
// a full-sized copy.
TellerCall read_call(const Context& context, Arguments arguments, const OperationTypeRecord& type) {
  using Name = NameOrAddressArgument;
  return {
      {context, arguments.as<MovementRecord>(1), type, arguments.as<CurrencyGroup>(3),
       arguments.as<R>(4), arguments.as<AccountArgument>(11)},
      {identity_document(arguments.as<DocumentTypeArgument>(5).value(),
                         arguments.as<DocumentNumberArgument>(6).value()),
       arguments.as<Name>(7), arguments.as<Name>(8), arguments.as<Name>(9), arguments.as<Name>(10)},
      arguments.as<ModeArgument>(13).value(),
      arguments.as<ThresholdGroupArgument>(14).value()};
}

// A zero of either sign asks for it. A blank amount does not, though it too reads as zero.
bool asks_for_new_record(const RegistrationRecord& registration) {
  // The last byte may carry the sign in its upper half, so only its lower half is compared. 0x30
  // and 0x70 both give 0 and count as zero, while 0x35 gives 5 and does not. A blank, 0x20, would
  // also give 0, but a blank amount has already failed the test of the leading digits.
  constexpr unsigned kDigitBits = 0xF;
  const std::string_view amount = registration.text(R::transaction_amount);
  return is_all(amount.substr(0, amount.size() - 1), '0') &&
         (static_cast<unsigned char>(amount.back()) & kDigitBits) == 0;
}

Found<Ovrma12Record> find_listed_type(const TellerCall& call) {
  return Lookup<Ovrma12Record>(call.context, kRegisteredOperations, Ovrma12Record::kByLocalCode)
      .find(call.type[OperationTypeRecord::key]);
}

// A list that cannot be read exempts nobody.
bool is_beneficiary_exempt(const TellerCall& call) {
  Lookup<Ovrma03Record> exempt(call.context, kExemptPersons);
  return unless_failed(exempt.find(call.institution(), call.beneficiary.document.text()))
      .has_value();
}

Result<bool> is_joint_account(const TellerCall& call) {
  // Accounts of other modules are never read and count as not joint.
  if (call.module_code() != kSavingsModule) return false;
  const Found<SavingsAccountRecord> account =
      Lookup<SavingsAccountRecord>(call.context, savings_accounts_table(call.context), 0,
                                   OpenMode::normal)
          .find(call.account_key());
  if (!account) return account.error();
  // An account that is not found counts as not joint too; only a failed read is an error.
  return *account && (*account)->is_joint();
}

// The tables of descriptions stay open for the next call.
void close_tables(const Context& context) {
  static constexpr TableInterface kClosed[] = {
      kCustomers,     kEconomicActivities,   kCountries,      kExchangeRates,
      kRegistrations, kStationRegistrations, kCashThresholds, kExemptPersons,
      kCustomerTypes, kFormCounters};
  for (const TableInterface& table : kClosed) close_table(context, table);
  // The scratch table is deleted, not just closed, so that the next printing call does not start
  // from the rows of this one.
  close_table(context, kDocumentTypeScratch, kDeleteOnClose);
}

}  // namespace

// The order is a contract with read_call() and run(): the entry at index 0 here is argument 1
// there. A size that is added or moved shifts the numbers after it, kVerdictArgument included.
std::vector<size_t> CashRegistration::argument_sizes() {
  constexpr size_t kName = NameOrAddressArgument::kSize;
  return {MovementRecord::kSize,
          end_of(OperationTypeRecord::operation_class),
          CurrencyGroup::kSize,
          R::kSize,
          DocumentTypeArgument::kSize,
          DocumentNumberArgument::kSize,
          kName,
          kName,
          kName,
          kName,
          AccountArgument::kSize,
          VerdictArgument::kSize,
          ModeArgument::kSize,
          ThresholdGroupArgument::kSize};
}

Process::Exit CashRegistration::run(const Context& context, Arguments arguments) {
  // The operation type may end after its class.
  const auto type = copy_of<OperationTypeRecord>(arguments, 2);
  const TellerCall call = read_call(context, arguments, type);
  // Both fields are saved before they are overwritten, so the caller finds its own name and
  // command again when run() returns.
  const SavedField callers_name(context.common, CommonArea::caller_name);
  const SavedField callers_command(context.common, CommonArea::integration_command);
  context.common.set(CommonArea::caller_name, variant_.name);
  context.common.set(CommonArea::process_name, variant_.name);
  call.announce_office();

  const Outcome outcome = serve(call);
  arguments.as<VerdictArgument>(kVerdictArgument) = static_cast<int>(outcome.verdict);
  // The unlogged outcomes are an unlisted type, a registration switch that is off, and a failed
  // read of the savings account.
  if (outcome.exit == Exit::logged) close_tables(context);
  return outcome.exit;
}

CashRegistration::Outcome CashRegistration::serve(const TellerCall& call) {
  // This comes before the test for a zero amount, so a record of an unlisted type is not
  // initialised either.
  if (variant_.takes_only_listed_types) {
    const Found<Ovrma12Record> listed = find_listed_type(call);
    if (!listed) return after_failed_read(call, listed.error());
    if (!*listed) return {Verdict::nothing_due, Exit::unlogged};
  }
  if (asks_for_new_record(call.registration)) {
    initialise(call.registration, call.context.institution());
    return {Verdict::nothing_due};
  }
  // These come after the zero amount has been dealt with, so they do not undo an initialisation.
  // They last through evaluation or printing, and the caller gets its own number and amount back.
  const SavedField callers_number(call.registration, R::transaction_number);
  const SavedField callers_amount(call.registration, R::transaction_amount);
  return serve_operation(call);
}

CashRegistration::Outcome CashRegistration::serve_operation(const TellerCall& call) {
  if (call.is_not_to_be_registered() || is_beneficiary_exempt(call)) return {Verdict::nothing_due};

  const std::string currency = call.currency_code();
  // The currency is written before the thresholds are read, so it stays in the registration even
  // when nothing turns out to be due.
  call.registration.set(R::currency_code, currency);
  const Found<Ovrma02Record> found =
      CashThresholds(call.context)
          .find({call.institution(), call.threshold_group, call.office(), currency});
  if (!found) return after_failed_read(call, found.error());
  // No threshold record and a switch that is off give the same verdict, but only the switch makes
  // the exit unlogged.
  if (!*found) return {Verdict::nothing_due};
  const Ovrma02Record& thresholds = **found;
  if (thresholds[Ovrma02Record::registration_switch] == Ovrma02Record::kNotRegistered) {
    return {Verdict::nothing_due, Exit::unlogged};
  }

  // When printing, the threshold amounts are not compared again: the record only had to exist and
  // be switched on.
  if (call.prints()) return print_and_store(call);
  return {value_and_evaluate(call, thresholds)};
}

Verdict CashRegistration::value_and_evaluate(const TellerCall& call,
                                             const Ovrma02Record& thresholds) {
  const std::optional<Money> amount = operation_amount(call);
  // No amount means nothing to register, whereas an amount that cannot be valued gives no verdict
  // at all.
  if (!amount) return Verdict::nothing_due;
  const std::optional<Valuation> valuation = value_in_local_currency(call, *amount, thresholds);
  if (!valuation) return Verdict::none;
  call.registration.set(R::exchange_rate, valuation->rate);
  call.registration.set(R::local_amount, valuation->local_amount);
  return evaluate(call, *valuation);
}

// The form comes first: a registration that nobody could sign is not stored.
CashRegistration::Outcome CashRegistration::print_and_store(const TellerCall& call) const {
  DocumentTypes document_types(call);
  // The account is read before declare(), which is told whether it is joint.
  const Result<bool> is_joint = is_joint_account(call);
  if (!is_joint) return after_failed_read(call, is_joint.error(), Exit::unlogged);
  Result<Declared> declared = declare(call, document_types, *is_joint);
  if (!declared) return after_failed_read(call, declared.error());

  // This marks the caller's record. The copy to store was made inside declare() and carries its
  // own marks.
  call.registration.set(R::form_mark, R::kPrinted);
  // The order of the operands matters: printing happens in either mode, and storing needs both a
  // successful print and a mode that stores.
  if (print_job(call).print(declared->form, forms::PrintJob::Ending::after_each_copy) &&
      call.stores()) {
    date_if_undated(call.context, declared->to_store, call.registration);
    store_printed(call.context, declared->to_store);
  }
  return {Verdict::none};
}

// A caller that asked for storing gets the same verdict as after a success, so only a report shows
// that its registration is missing.
CashRegistration::Outcome CashRegistration::after_failed_read(const TellerCall& call,
                                                              Failure failure, Exit exit) {
  if (call.stores()) reported(call.context, Operation::get_equal, failure);
  return {Verdict::none, exit};
}

}  // namespace vermalia::teller
