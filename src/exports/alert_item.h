// The item that reports one alert of the loan-movement monitoring.
#pragma once

#include "exports/export_outcome.h"
#include "exports/report_line.h"
#include "tables/loan_alert_records.h"

namespace vermalia::exports {

// The first detail line names the operation, and all of them make up the total. An alert without
// lines is still reported, after a message; one without findings is not.
Outcome<ReportItem> alert_item(const Context& context, const InstitutionReportParams& parameters,
                               const AlertHeaderRecord& header);

}  // namespace vermalia::exports
