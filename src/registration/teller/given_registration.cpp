// `OVRMR05`: stores a registration as it is given, and then prints its numbered register form.
#include "frame/core_tables.h"
#include "frame/process.h"
#include "registration/forms/printer.h"
#include "registration/forms/register_form.h"
#include "registration/reporting.h"
#include "registration/teller/cash_screen_programs.h"
#include "registration/teller/document_types.h"
#include "registration/teller/storing.h"
#include "suite/integration_log.h"

namespace vermalia::teller {
namespace {

using R = RegistrationRecord;

// The position of VerdictArgument in the sizes at the end, counted from 1.
constexpr size_t kVerdictArgument = 6;

// Forms are counted by user, office and working day. A counter that cannot be read gives zero, and
// one that cannot be written does not hold the form up.
int64_t next_form_number(const CashOperation& operation) {
  const Context& context = operation.context;
  Ovrma05Record counter;
  counter.set(Ovrma05Record::institution_code, operation.institution());
  counter.set(Ovrma05Record::user_id, context.common.text(CommonArea::user_id));
  counter.set(Ovrma05Record::office_code, operation.office());
  counter.set(Ovrma05Record::working_date, context.working_date());
  // Zero is the starting value for a key that is not found: one is added below, so the first form
  // of the day is number 1. If a counter of 41 is found, the form gets 42.
  counter.set(Ovrma05Record::counter, 0);

  Table<Ovrma05Record> counters(context, kFormCounters, OpenMode::normal);
  const Reply read = counters.get_equal(counter);
  // A missing key is the normal case for a new day and goes on to the insert. Any other failure
  // ends here, before anything is written.
  if (!read && read.status() != Status::key_not_found) return 0;
  counter.set(Ovrma05Record::counter, counter[Ovrma05Record::counter] + 1);
  counter.set(Ovrma05Record::stamp_user_id, context.common[CommonArea::user_id]);
  counter.set(Ovrma05Record::stamp_date, context.working_date());
  counter.set(Ovrma05Record::stamp_time, context.unit.now().time);
  // The read decides which call is right: a counter that was found is updated, and a new one is
  // inserted.
  ignore(read ? counters.update(counter) : counters.insert(counter));
  return counter[Ovrma05Record::counter];
}

Result<forms::RegisterContent> register_content(const CashOperation& operation,
                                                int64_t form_number) {
  const CommonArea& common = operation.context.common;
  forms::RegisterContent content{.office_code = operation.office(),
                                 .user_id = common.text(CommonArea::user_id),
                                 .form_number = form_number,
                                 .operation = operation.description(),
                                 .particulars = operation.particulars()};
  content.particulars.institution_name = common[CommonArea::company_name];
  // An accumulated registration stands for a month's total and not for one operation, so its text,
  // currency mark and amount are replaced by the total's. The amount is then the local one, to
  // agree with the home currency mark.
  if (operation.registration[R::accum_mark] == R::kAccumulated) {
    content.operation = forms::kMonthlyTotalOperation;
    content.particulars.currency_mark = common[CommonArea::home_currency_text];
    content.particulars.amount = operation.registration[R::local_amount];
  }

  // Creating this fills the scratch table, which store_and_print() deletes after the form.
  DocumentTypes document_types(operation);
  for (const Role role : kRoles) {
    const auto participant = document_types.participant(operation.registration, role);
    // One participant whose document type cannot be read is enough to give up the whole form.
    if (!participant) return participant.error();
    content.participants[role] = *participant;
  }
  return content;
}

void print(const CashOperation& operation, const forms::RegisterContent& content) {
  const Context& context = operation.context;
  // The full registration puts its own name in the common area while it runs, so the name found
  // here tells whether it is the caller. That decides which group of printers is used.
  const bool follows_full_registration =
      holds(context.common[CommonArea::caller_name], kFullRegistration);
  const auto job = forms::PrintJob::on_station_printer(
      context, operation.description(),
      follows_full_registration ? forms::kFormPrinters : forms::kStationPrinters);
  job.print(
      forms::prints_tickets(context.common) ? register_ticket(content) : register_page(content),
      forms::PrintJob::Ending::left_to_the_service);
}

// A duplicate is no failure: it was registered, and its form printed, before.
void store_and_print(const CashOperation& operation) {
  const Context& context = operation.context;
  // The insert comes before the form number is taken, so a duplicate uses up no number and prints
  // nothing.
  const Reply inserted = station_copy(context).insert(operation.registration);
  if (inserted.duplicate() || !required(context, Operation::insert, inserted)) return;

  // The number is taken, and the counter raised, before the content is built. If the content then
  // fails, the registration stays stored, and the number is not given out again.
  const Result<forms::RegisterContent> content =
      register_content(operation, next_form_number(operation));
  if (content) {
    print(operation, *content);
  } else {
    reported(context, Operation::get_equal, content.error());
  }
  // Reached with or without a form, since the content may have filled the scratch table before it
  // failed.
  close_table(context, kDocumentTypeScratch, kDeleteOnClose);
}

// The scratch table is missing from the list because store_and_print() has already deleted it.
void close_tables(const Context& context) {
  static constexpr TableInterface kClosed[] = {kCustomerTypes, kStationRegistrations, kFormCounters,
                                               kOfficePrinters};
  for (const TableInterface& table : kClosed) close_table(context, table);
}

class GivenRegistration final : public Process {
 public:
  GivenRegistration() : Process("Ovrmr05") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    // The first three may end after their last field that is read.
    auto movement = copy_of<MovementRecord>(arguments, 1);
    const auto type = copy_of<OperationTypeRecord>(arguments, 2);
    const auto currency = copy_of<CurrencyGroup>(arguments, 3);
    const CashOperation operation{
        context, movement, type, currency, arguments.as<R>(4), arguments.as<AccountArgument>(5),
    };
    // The caller's command is saved before it is replaced, and the replacement holds for the whole
    // of the storing and printing below.
    const SavedField callers_command(context.common, CommonArea::integration_command);
    context.common.set(CommonArea::integration_command, kLogChosenModules);
    operation.announce_office();

    const bool is_registered = !operation.is_not_to_be_registered();
    // The verdict is written before the storing and says only whether the operation is subject to
    // registration. A failed insert or print does not change it.
    arguments.as<VerdictArgument>(kVerdictArgument) =
        static_cast<int>(is_registered ? Verdict::none : Verdict::nothing_due);
    if (is_registered) store_and_print(operation);
    close_tables(context);
    return Exit::logged;
  }
};

}  // namespace

ProgramEntry given_registration_program() {
  // The first three sizes end at a field inside the record, which is why run() copies those
  // arguments into full records and does not refer to them in place. The registration is taken at
  // its full size because it is inserted whole.
  return process_entry<GivenRegistration>(
      "OVRMR05", {end_of(MovementRecord::kind), end_of(OperationTypeRecord::description),
                  end_of(CurrencyGroup::short_mark), R::kSize, AccountArgument::kSize,
                  VerdictArgument::kSize});
}

}  // namespace vermalia::teller
