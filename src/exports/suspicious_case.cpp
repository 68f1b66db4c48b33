// The two exports of one suspicious case. They differ only in the record that the case comes in.

#include "exports/customer_completion.h"
#include "exports/export_programs.h"
#include "exports/report_file.h"
#include "frame/process.h"
#include "schema/suite_tables.h"
#include "tables/case_records.h"

namespace vermalia::exports {
namespace {

using Parameters = InstitutionReportParams;

// Positions 3 and 4 are not read here, but `case_program` still lists them, unmeasured, so that
// the period keeps the fifth place.
enum Argument : size_t { parameters = 1, case_record = 2, period = 5 };

// Its members are views into the caller's record or into literals, so the record must outlast the
// case.
struct Case {
  std::string_view institution;
  std::string_view customer_code;
  std::string_view description;
  std::string_view reasons;
};

// A code outside these four gives an empty description, which does not stop the export. `\xF3` is
// a single byte, the accented o of Latin-1, so the text takes one position for each letter. The
// escape ends at the n because that is no hex digit.
std::string_view description_of(std::string_view reason_code) {
  if (reason_code == "001") return "Comportamiento Sospechoso";
  if (reason_code == "002") return "Intento de Soborno";
  if (reason_code == "003") return "Intimidaci\xF3n";
  if (reason_code == "004") return "No entrega de su documentaci\xF3n";
  return {};
}

Case case_in(const CaseExportRecord& record) {
  // The description stays empty, as no reason code is read from this record.
  return {.institution = record[CaseExportRecord::institution_code],
          .customer_code = record[CaseExportRecord::customer_code],
          .reasons = record[CaseExportRecord::reasons]};
}

Case case_in(const Ovrma34Record& record) {
  return {record[Ovrma34Record::institution_code], record[Ovrma34Record::customer_code],
          description_of(record[Ovrma34Record::reason_code]), record[Ovrma34Record::free_text]};
}

Outcome<ReportItem> case_item(const Context& context, const Parameters& identification,
                              const Case& reported) {
  ReportItem item = ReportItem::initial(identification);
  AuthorityCodes codes(context, reported.institution);
  CustomerCompletion customers(context, codes, CustomerForm());
  // The customer key is the institution's code followed by the customer's: 4 and 8 characters in
  // `CaseExportRecord` make 12.
  const auto customer = customers.find(concat(reported.institution, reported.customer_code));
  if (!customer) return customer.error();
  if (const auto done = customers.complete(item, *customer); !done) return done.error();
  const auto institution =
      Lookup<InstitutionRecord>(context, kInstitutions).find(reported.institution);
  // A failed read stops the export, while an institution that is not found is left to
  // `nationality_of`.
  if (!institution) return kTableFailed;

  item.set(ReportItem::nationality, nationality_of(*customer, *institution));
  item.set(ReportItem::description, reported.description);
  item.set(ReportItem::reasons, reported.reasons);
  return item;
}

// One process serves both programs. `CaseLayout` settles how the argument is read and, through its
// type, which `case_in` is called; from there on the two run alike.
template <class CaseLayout>
class SuspiciousCaseExport : public Process {
 public:
  explicit SuspiciousCaseExport(std::string_view program_tag) : Process(program_tag) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    const auto identification = copy_of<Parameters>(arguments, Argument::parameters);
    const auto& month = arguments.as<DateText>(Argument::period);
    const Case reported = case_in(arguments.as<CaseLayout>(Argument::case_record));
    const ExportNames names(context.common, {.report_type = kSuspiciousCase.type,
                                             .code = identification[Parameters::report_code],
                                             .date_part = month[DateText::yymm]});
    ReportFile report(context, names, kSuspiciousCase, short_period(month));
    // `case_item` gives an item or a stop, and `publish_only` takes either, so a failure needs no
    // branch here.
    report.publish_only(case_item(context, identification, reported));
    return Exit::logged;
  }
};

template <class CaseLayout>
ProgramEntry case_program(std::string_view name, std::string_view program_tag) {
  return process_entry<SuspiciousCaseExport<CaseLayout>>(
      name,
      {Parameters::identification.kWidth, CaseLayout::kSize, kUnmeasured, kUnmeasured,
       DateText::kSize},
      program_tag);
}

}  // namespace

ProgramEntry suspicious_case_program() {
  return case_program<CaseExportRecord>("OVRMR10", "Ovrmr10");
}

ProgramEntry coded_suspicious_case_program() {
  return case_program<Ovrma34Record>("OVRMR12", "Ovrmr12");
}

}  // namespace vermalia::exports
