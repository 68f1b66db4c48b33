// What the suite's screens pass to the exports.
#pragma once

#include "exports/report_parameters.h"
#include "suite/customer_records.h"
#include "tables/case_records.h"

namespace vermalia::builders {

// The report code "R12345" and the entity code "0765432", with every operation class admitted.
exports::InstitutionReportParams report_parameters();

exports::CaseExportRecord suspicious_case(const CustomerRecord& customer, std::string_view reasons);
Ovrma34Record coded_suspicious_case(const CustomerRecord& customer, std::string_view reason_code,
                                    std::string_view free_text = {});

}  // namespace vermalia::builders
