// The two exports of a period's relevant loan operations.

#include "exports/export_programs.h"
#include "exports/indexed_report.h"
#include "exports/relevant_operation_selection.h"
#include "exports/report_file.h"
#include "frame/process.h"

namespace vermalia::exports {
namespace {

using Parameters = InstitutionReportParams;
using FileNameArgument = Chars<42>;

// Positions count from 1 and follow the order of the sizes given to `process_entry`. The last two
// belong to `IndexedExport` alone, which writes the file names back through them.
enum Argument : size_t { parameters = 1, from, to, period, work_file_name, final_file_name };

constexpr size_t kDate = DateText::kSize;
constexpr size_t kIncludedRecordLength = 463;

// The class switches lie in the last 4 of the 50 parameter characters, beyond the 30 of the
// identification, so a form that obeys them needs a caller that passes the whole block.
constexpr RelevantForm kIndexedForm{
    .obeys_class_switches = true,
    .deducts_charges = true,
    .reports_movement_class = true,
    .describes_loan = true,
    .customer = {.locality_levels = 3, .has_house_numbers = true, .has_own_activity = false}};
constexpr RelevantForm kConvertedForm{};

SelectionRequest request_in(Arguments arguments) {
  return {copy_of<Parameters>(arguments, Argument::parameters),
          copy_of<DateText>(arguments, Argument::from), copy_of<DateText>(arguments, Argument::to)};
}

// It goes with every report of this type, and is always empty.
void create_included_file(const Context& context, const ExportNames& names) {
  // Opening it for output is what creates it. The result is dropped, so a failure here does not
  // stop the report.
  LocalFile file(context.unit, "INCLUIDOS", names.included_file, line_file(kIncludedRecordLength));
  if (names.are_safe) ignore(file.open_output());
}

Outcome<> select(const Context& context, const RelevantForm& form, const SelectionRequest& request,
                 const ExportNames& names, const ItemWriter& write) {
  // This comes before the pass, so a selection that stops does not prevent it.
  create_included_file(context, names);
  const Outcome<> selection = select_relevant_operations(context, form, request, names, write);
  end_reading(context, selection);
  return selection;
}

class IndexedExport : public Process {
 public:
  IndexedExport() : Process("Ovrmr06") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    const SelectionRequest request = request_in(arguments);
    const auto month = copy_of<DateText>(arguments, Argument::period);
    const ExportNames names(context.common,
                            {.report_type = kRelevantOperations.type,
                             .code = request.parameters[Parameters::entity_code_start],
                             .date_part = month[DateText::yymm],
                             .included_code = request.parameters[Parameters::report_code]});
    // The names go back to the caller before any movement is read, so it has them even if the
    // selection stops.
    arguments.as<FileNameArgument>(Argument::work_file_name) = names.work_file;
    arguments.as<FileNameArgument>(Argument::final_file_name) = names.final_file;

    IndexedReport report(context, names, month[DateText::yyyymm]);
    const auto write = [&](const ReportItem& item, const LoanMovementRecord& opener) {
      return report.add(item, opener);
    };
    // `select` is an argument here, so it has run to its end, with its items added, before
    // `finish` is entered with the outcome.
    report.finish(select(context, kIndexedForm, request, names, write));
    return Exit::logged;
  }
};

class ConvertedExport : public Process {
 public:
  ConvertedExport() : Process("Ovrmr11") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    const SelectionRequest request = request_in(arguments);
    const auto month = copy_of<DateText>(arguments, Argument::period);
    const ExportNames names(context.common, {.report_type = kRelevantOperations.type,
                                             .code = request.parameters[Parameters::report_code],
                                             .date_part = month[DateText::yymm]});

    // `report` keeps a reference to `names` and still uses it in its destructor, so `names` must
    // be declared first.
    ReportFile report(context, names, kRelevantOperations, short_period(month));
    const auto write = [&](const ReportItem& item, const LoanMovementRecord& /*opener*/) {
      return report.add(item);
    };
    // A short report must never take the place of a whole one.
    if (!select(context, kConvertedForm, request, names, write)) return Exit::logged;
    // The close can bring out a write that failed late, so it comes before `publish`. A period
    // without relevant operations also gets here, and is published as an empty file.
    if (report.close()) {
      report.publish();
    } else {
      show_message(context, Message::work_file_not_written);
    }
    return Exit::logged;
  }
};

}  // namespace

ProgramEntry indexed_relevant_operations_program() {
  return process_entry<IndexedExport>(
      "OVRMR06",
      {Parameters::kSize, kDate, kDate, kDate, FileNameArgument::kSize, FileNameArgument::kSize});
}

ProgramEntry relevant_operations_program() {
  // The 30 characters of the identification are enough here: they hold the four codes that an item
  // starts with, and this form reads no class switches.
  return process_entry<ConvertedExport>("OVRMR11",
                                        {Parameters::identification.kWidth, kDate, kDate, kDate});
}

}  // namespace vermalia::exports
