// Takes the daily aggregates one by one, and raises an alert for each unusual one.
#pragma once

#include "monitoring/loans/alerted_operations.h"
#include "monitoring/loans/daily_aggregates.h"
#include "monitoring/loans/detector.h"
#include "monitoring/loans/recorder.h"
#include "monitoring/progress.h"
#include "suite/customers.h"

namespace vermalia::loans {

class Walk {
 public:
  Walk(const Context& context, const Settings& settings, OperationClasses& classes,
       Recorder& recorder);

  // Passes over operations that have an alert, and over exempt customers. A customer who is not on
  // file ends the walk with a message, though not with a failure.
  Result<> through(DailyAggregates& aggregates);

 private:
  Result<Progress> visit(const DailyAggregate& aggregate);
  Result<> turn_to_customer(std::string_view customer_key);
  Result<> judge(const DailyAggregate& aggregate, const CustomerRecord& customer);

  Context context_;
  Customers customers_;
  AlertedOperations alerted_;
  Detector detector_;
  Recorder& recorder_;
  std::optional<CustomerRecord> customer_;
  bool is_exempt_ = false;
};

}  // namespace vermalia::loans
