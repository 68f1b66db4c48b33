// The export of one unusual operation.

#include "exports/alert_item.h"
#include "exports/export_programs.h"
#include "exports/report_file.h"
#include "frame/process.h"

namespace vermalia::exports {
namespace {

using Parameters = InstitutionReportParams;

// Positions in the argument list start at 1 here, so header is 2; run reads no other position.
enum Argument : size_t { parameters = 1, header };

class UnusualOperationExport : public Process {
 public:
  UnusualOperationExport() : Process("Ovrmr09") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    const auto institution = copy_of<Parameters>(arguments, Argument::parameters);
    const auto alert = copy_of<AlertHeaderRecord>(arguments, Argument::header);
    const auto& today = overlay<DateText>(context.common.text(CommonArea::working_date));
    // The names carry the working date as yymmdd, while the report itself is given the whole date
    // text.
    const ExportNames names(context.common, {.report_type = kUnusualOperation.type,
                                             .code = institution[Parameters::entity_code_end],
                                             .date_part = today[DateText::yymmdd]});
    ReportFile report(context, names, kUnusualOperation, today.text());
    report.publish_only(alert_item(context, institution, alert));
    return Exit::logged;
  }
};

}  // namespace

// The widths stand in the order of Argument, parameters before header, so a change of order must
// be made in both places. The last three entries are left unmeasured, and run reads nothing from
// them.
ProgramEntry unusual_operation_program() {
  return process_entry<UnusualOperationExport>(
      "OVRMR09", {Parameters::identification.kWidth, AlertHeaderRecord::exported_part.kWidth,
                  kUnmeasured, kUnmeasured, kUnmeasured});
}

}  // namespace vermalia::exports
