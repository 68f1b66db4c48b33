/*
 * Runs one transfer as a program: sets up the station copy, the registration file and the person
 * register, picks a road and closes up according to the outcome. The operation type's module
 * decides first; a savings operation then needs its account read, which can still lead back to the
 * station road. Only an unreadable account skips the closing steps.
 */
#include "registration/transfer/transfer.h"

#include "frame/process.h"
#include "registration/transfer/failures.h"
#include "registration/transfer/roads.h"
#include "schema/suite_tables.h"
#include "suite/accounts.h"
#include "suite/codes.h"
#include "suite/operation_records.h"

namespace vermalia::transfer {
namespace {

using R = RegistrationRecord;

constexpr std::string_view kLogTag = "OVRMR03r";  // of both transfers

// `failed` still goes through the normal closing, while `account_unreadable` leaves `run` at once
// with the unlogged exit.
enum class Outcome { done, failed, account_unreadable };

Outcome outcome_of(const Result<>& road) { return road ? Outcome::done : Outcome::failed; }

Result<OperationTypeRecord> read_operation_type(const Transfer& transfer) {
  OperationTypeRecord type;
  type.set(OperationTypeRecord::institution_code, transfer.context.institution());
  type.set(OperationTypeRecord::type_code, transfer.operation[CallerOperationRecord::type_code]);
  const Reply read = Table<OperationTypeRecord>(transfer.context, kOperationTypes).get_equal(type);
  if (!read) return reported(transfer.context, Operation::get_equal, read.error());
  return type;
}

// The reduced transfer reads the caller's operation only up to its type code, so it takes the
// account from the first registration instead.
std::string account_key(const Transfer& transfer, const RegistrationRecord& first) {
  const std::string_view institution = transfer.context.institution();
  return transfer.kind.account_source == AccountSource::caller_operation
             ? transfer.operation.account_key(institution)
             : account_key_of(institution, first[R::account_number]);
}

Outcome transfer_savings_operation(const Transfer& transfer, const RegistrationRecord& first) {
  const Context& context = transfer.context;
  Lookup<SavingsAccountRecord> accounts(context, savings_accounts_table(context), 0,
                                        OpenMode::normal);
  const Found<SavingsAccountRecord> found = accounts.find(account_key(transfer, first));
  if (!found) {
    reported(context, Operation::get_equal, found.error());
    return Outcome::account_unreadable;
  }
  const std::optional<SavingsAccountRecord>& account = *found;
  // A joint account qualifies under both transfers, an account that is not joint only under the
  // full one, and an account that was not found under neither, which leaves the station road.
  const bool may_have_copy = account && (account->is_joint() || !transfer.kind.needs_joint_account);
  return outcome_of(may_have_copy ? take_savings_road(transfer, first, *account)
                                  : take_station_road(transfer, first));
}

Outcome transfer_operation(const Transfer& transfer) {
  const auto type = read_operation_type(transfer);
  if (!type) return Outcome::failed;
  Found<RegistrationRecord> read = transfer.station.first();
  if (!read) return Outcome::failed;
  // With nothing in the station copy the work is done, and no account is looked up.
  if (!*read) return Outcome::done;

  // Only the first registration is cleaned.
  RegistrationRecord& first = **read;
  if (is_all(first[R::beneficiary_reserved], '0')) first.fill(R::beneficiary_reserved, ' ');

  return (*type)[OperationTypeRecord::module_code] == kSavingsModule
             ? transfer_savings_operation(transfer, first)
             : outcome_of(take_station_road(transfer, first));
}

class TransferProgram final : public Process {
 public:
  explicit TransferProgram(const TransferKind& kind) : Process(kind.usage_tag), kind_(kind) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    context.common.set(CommonArea::process_name, kind_.process_name);
    auto operation = copy_of<CallerOperationRecord>(arguments, 1);
    StationRegistrations station(context);
    RegistrationFile file(context, log_);
    PersonRegister persons(context, log_);

    const Outcome outcome = transfer_operation({context, kind_, operation, station, file, persons});
    // The account is read before either road begins, so nothing has been stored or erased by now.
    if (outcome == Outcome::account_unreadable) return Exit::unlogged;

    file.close();
    // Even a finished savings road may leave other accounts' registrations behind, so the file
    // goes only if it is empty. After a failure it stays for the next call.
    if (outcome == Outcome::done) {
      station.remove_if_empty();
    } else {
      station.keep();
    }
    log_.close(context);
    context.common.fill(CommonArea::integration_command, ' ');
    return Exit::logged;
  }

  TransferKind kind_;
  // Shared by the registration file and the person register, which are locals of `run` and so end
  // before it.
  IntegrationLog log_{kLogTag};
};

}  // namespace

ProgramEntry transfer_program(const TransferKind& kind) {
  return process_entry<TransferProgram>(kind.name, {kind.operation_size}, kind);
}

}  // namespace vermalia::transfer
