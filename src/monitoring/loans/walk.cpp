/*
 * Leads each aggregate through the alerted operations, the customer and the detector, and hands
 * the unusual ones to the recorder. The set of alerted operations is shared with the detector, so
 * an alert raised for one aggregate changes what the windows count for the next ones.
 */
#include "monitoring/loans/walk.h"

#include "suite/messages.h"

namespace vermalia::loans {

// The detector is given a reference to alerted_, which therefore has to be declared before it.
Walk::Walk(const Context& context, const Settings& settings, OperationClasses& classes,
           Recorder& recorder)
    : context_(context),
      customers_(context),
      alerted_(context),
      detector_(context, settings, classes, alerted_),
      recorder_(recorder) {}

Result<> Walk::through(DailyAggregates& aggregates) {
  DailyAggregate aggregate;
  Reply read = aggregates.read_first(aggregate);
  for (; read; read = aggregates.read_next(aggregate)) {
    const Result<Progress> progress = visit(aggregate);
    if (!progress) return progress.error();
    // A stop ends the walk as a success, with the remaining aggregates unvisited.
    if (*progress == Progress::stop) return {};
  }
  return read.failed() ? read.error() : Result<>();
}

Result<Progress> Walk::visit(const DailyAggregate& aggregate) {
  const std::string_view customer_key = aggregate[DailyAggregate::customer_key];
  // The alerted operations must be those of this customer before includes() is asked. An operation
  // that has its alert is passed over without a customer lookup.
  if (const auto turned = alerted_.turn_to(customer_key); !turned) return turned.error();
  if (alerted_.includes(aggregate)) return Progress::go_on;

  if (const auto turned = turn_to_customer(customer_key); !turned) return turned.error();
  if (!customer_) {
    show_message(context_, Message::customer_missing);
    return Progress::stop;
  }
  if (is_exempt_) return Progress::go_on;
  if (const auto judged = judge(aggregate, *customer_); !judged) return judged.error();
  return Progress::go_on;
}

// Aggregates of one customer that follow one another share a single lookup, and is_exempt_ stays
// valid along with customer_.
Result<> Walk::turn_to_customer(std::string_view customer_key) {
  if (customer_ && (*customer_)[CustomerRecord::customer_key] == customer_key) return {};
  const Found<CustomerRecord> found = customers_.by_code(customer_key);
  if (!found) return found.error();
  customer_ = *found;
  if (!customer_) return {};
  const Result<CustomerTypeRecord> type = customers_.type_of(*customer_);
  if (!type) return type.error();
  is_exempt_ = type->is_exempt();
  return {};
}

Result<> Walk::judge(const DailyAggregate& aggregate, const CustomerRecord& customer) {
  const Result<Findings> findings = detector_.examine(aggregate, customer);
  if (!findings) return findings.error();
  if (!findings->is_unusual) return {};
  if (auto recorded = recorder_.record(aggregate, customer, *findings); !recorded) return recorded;
  // Recording comes first, while the findings still point at intact windows. The operation must
  // then be in alerted_ before drop_alerted(), which filters by that set.
  alerted_.add(aggregate);
  detector_.drop_alerted();
  return {};
}

}  // namespace vermalia::loans
