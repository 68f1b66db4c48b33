// Stores an unusual operation as an alert, and tells the compliance officers of it.
#pragma once

#include <span>
#include <string_view>

#include "monitoring/loans/detector.h"
#include "monitoring/loans/new_alerts.h"
#include "monitoring/notices/notifier.h"
#include "suite/logged_table.h"
#include "tables/loan_alert_records.h"

namespace vermalia::loans {

class Recorder {
 public:
  Recorder(const Context& context, const Ovrma18ParameterRecord& parameters, IntegrationLog& log,
           NewAlerts& new_alerts);

  // One transaction holds the number, the header, the findings, the detail lines and the notice
  // log. The mail leaves before the commit, so a refused commit is followed by a completion notice.
  // Nothing is stored when another user has alerted the operation in the meantime.
  Result<> record(const DailyAggregate& aggregate, const CustomerRecord& customer,
                  const Findings& findings);

 private:
  Result<> store_header(const AlertKey& key, const DailyAggregate& aggregate);
  Result<> store_findings(const AlertKey& key, const Findings& findings);
  Result<> store_details(const AlertKey& key, const DailyAggregate& aggregate,
                         const Findings& findings);
  Result<> store_window(const AlertKey& key, std::span<const CountedMovement> movements,
                        char line_kind);
  Result<> notify(const AlertKey& key, std::string_view message);

  Context context_;
  const Ovrma18ParameterRecord& parameters_;
  IntegrationLog& log_;
  NewAlerts& new_alerts_;
  notices::Notifier notifier_;
  LoggedTable<AlertHeaderRecord> headers_;
  LoggedTable<AlertRecord> alerts_;
  LoggedTable<AlertDetailRecord> details_;
  LoggedTable<NoticeLogRecord> notices_;
};

}  // namespace vermalia::loans
