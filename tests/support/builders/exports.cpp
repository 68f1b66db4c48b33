/*
 * Builds the parameter and case records that tests hand to the exports. Both case builders start
 * from a record of the institution and add the customer's code and the reasons, so of the customer
 * only the code reaches the export. The parameters are built apart from the cases.
 */
#include "support/builders/exports.h"

#include "support/builders/basics.h"

namespace vermalia::builders {

exports::InstitutionReportParams report_parameters() {
  exports::InstitutionReportParams parameters;
  parameters.set(exports::InstitutionReportParams::report_code, "R12345");
  parameters.set(exports::InstitutionReportParams::entity_code, "0765432");
  parameters.set(exports::InstitutionReportParams::locality_code, "00990001");
  parameters.set(exports::InstitutionReportParams::office_code, "SEDE1");
  // Each operation class gets 'S' here, so a test that wants one left out must overwrite its
  // switch in the returned parameters.
  for (const auto class_switch : exports::InstitutionReportParams::class_switches) {
    parameters.set(class_switch, 'S');
  }
  return parameters;
}

exports::CaseExportRecord suspicious_case(const CustomerRecord& customer,
                                          std::string_view reasons) {
  auto record = of_institution<exports::CaseExportRecord>();
  record.set(exports::CaseExportRecord::customer_code, customer[CustomerRecord::customer_code]);
  record.set(exports::CaseExportRecord::reasons, reasons);
  return record;
}

Ovrma34Record coded_suspicious_case(const CustomerRecord& customer, std::string_view reason_code,
                                    std::string_view free_text) {
  auto record = of_institution<Ovrma34Record>();
  record.set(Ovrma34Record::customer_code, customer[CustomerRecord::customer_code]);
  record.set(Ovrma34Record::reason_code, reason_code);
  record.set(Ovrma34Record::free_text, free_text);
  return record;
}

}  // namespace vermalia::builders
