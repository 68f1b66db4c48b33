// The three types of report file for the authority. Their names come from the report code "R12345",
// the entity code "0765432" and the date. Each file here reports one operation, in one line.
#include "account.h"
#include "month.h"
#include "tables/loan_alert_records.h"
#include "vermalia/vermalia.h"

namespace example {
namespace {

// What the export screens ask for.
struct Request {
  exports::InstitutionReportParams parameters = report_parameters();
  Chars<8> from{"20260301"};
  Chars<8> to{"20260331"};
  Chars<8> period{"20260331"};
};

Path exported(std::string_view name) { return Path("drives/c/qort/exportar") / name; }

// An operation is relevant from 10,000.00 in foreign currency, which at 3.5 is 35,000.00.
void relevant_operations(Institution& institution, Request& request) {
  called(OVRMR11(&institution.common, &request.parameters, &request.from, &request.to,
                 &request.period));
  institution.expect_no_error();
  tell("OVRMR11", "Type 1: the shop's payment is the month's only relevant loan operation.");
  show(exported("1r123452603.002"), 1, ";0100010001000001;80000.00;NAC;20260320;");

  Chars<42> work_file_name;
  Chars<42> final_file_name;
  called(OVRMR06(&institution.common, &request.parameters, &request.from, &request.to,
                 &request.period, &work_file_name, &final_file_name));
  institution.expect_no_error();
  tell("OVRMR06", "The same operation, in an indexed file of fixed columns.");
  show(exported("t0765432603.002"), 1, "00000000080000.00NAC20260320");
}

void unusual_operation(Institution& institution, Request& request) {
  AlertHeaderRecord alert = institution.records_of<AlertHeaderRecord>(kAlertHeaders).at(0);
  called(OVRMR09(&institution.common, &request.parameters, &alert, nullptr, nullptr, nullptr));
  institution.expect_no_error();
  // The amount sums the alert's detail lines: the payment itself, and again in each of two windows.
  tell("OVRMR09", "Type 2: the alert. Its three detail lines add up to 240,000.00.");
  show(exported("2765432260331.002"), 1, ";0100010001000001;240000.00;NAC;20260320;");
}

// A month has one file of this type, and each call replaces it.
void suspicious_cases(Institution& institution, Request& request) {
  const Path report = exported("3r123452603.002");

  auto described = suspicious_case(institution.luis, "DEPOSITO SIN SUSTENTO");
  called(OVRMR10(&institution.common, &request.parameters, &described, nullptr, nullptr,
                 &request.period));
  institution.expect_no_error();
  tell("OVRMR10", "Type 3: the officer finds Luis's case suspicious. We set the file aside.");
  show(set_aside(report, "luis"), 1, ";LUIS;IBARENA;ALBORNO;10400000081;");

  auto coded = coded_suspicious_case(institution.shop, "001");
  called(
      OVRMR12(&institution.common, &request.parameters, &coded, nullptr, nullptr, &request.period));
  institution.expect_no_error();
  tell("OVRMR12", "Type 3: so is the shop's, which has a coded reason.");
  show(report, 1, ";COMERCIAL LOMBARA SAC;;;;10400000101;");
}

}  // namespace

void report_to_the_authority(Institution& institution) {
  heading("Report files for the authority");
  institution.choose("EXPORTACION DE REPORTES", march(31));
  Request request;
  relevant_operations(institution, request);
  unusual_operation(institution, request);
  suspicious_cases(institution, request);
}

}  // namespace example
