/*
 * Turns one loan alert into a report item. The customer is completed first, then the loan's
 * activity, the operation and total from the detail lines, the office and finally the reasons. The
 * steps write into one shared item, and the first one to fail ends the run, so a half-filled item
 * is never returned. The alert record is read before the detail lines because its reply decides
 * how they are treated.
 */
#include "exports/alert_item.h"

#include "exports/alert_reasons.h"
#include "exports/customer_completion.h"
#include "exports/loan_activities.h"
#include "schema/suite_tables.h"
#include "suite/loans.h"
#include "tables/catalog_tables.h"

namespace vermalia::exports {
namespace {

using Detail = AlertDetailRecord;
using Header = AlertHeaderRecord;
using Item = ReportItem;

constexpr CustomerForm kCustomerForm{.locality_levels = 3, .has_own_activity = false};

// The reply is kept with the record because the record means something only if the reply is good.
// The status separates two kinds of absence: end_of_file counts as an empty table, key_not_found
// as a missing alert.
struct Findings {
  AlertRecord alert;
  Reply reply;

  // An alert table without a file counts as both.
  bool is_table_empty() const { return reply.absent() && reply.status() != Status::key_not_found; }
  bool is_missing() const { return reply.absent() && reply.status() != Status::end_of_file; }
};

class AlertCompletion {
 public:
  // Keeps references to the context, header and item, so all three must outlive it. institution_
  // is declared before codes_ because codes_ is built from it.
  AlertCompletion(const Context& context, const Header& header, Item& item)
      : context_(context),
        header_(header),
        institution_(header[Header::institution_code]),
        item_(item),
        codes_(context, institution_),
        details_(context, kAlertDetails) {}

  Outcome<> run() {
    CustomerCompletion customers(context_, codes_, kCustomerForm);
    const auto customer = customers.find(concat(institution_, header_[Header::customer_code]));
    if (!customer) return customer.error();
    if (auto completed = customers.complete(item_, *customer); !completed) return completed;
    if (auto put = put_loan_activity(*customer); !put) return put;

    const Findings findings = read_findings();
    if (auto put = put_details(findings); !put) return put;
    if (auto put = put_office(*customer); !put) return put;
    return put_reasons(findings);
  }

 private:
  // A loan that is not found is replaced by an unknown one and goes on; only a failed read stops
  // the run. Without an activity, the field keeps its initial value.
  Outcome<> put_loan_activity(const CustomerRecord& customer) {
    const std::string loan_key =
        concat(customer[CustomerRecord::customer_key], header_[Header::loan_number]);
    const Found<LoanRecord> loan = Loans(context_).find(loan_key);
    if (!loan) return kTableFailed;
    const auto activity = LoanActivities(context_, OnProductFailure::no_activity)
                              .of(loan->value_or(unknown_loan(loan_key)));
    if (!activity) return activity.error();
    if (!*activity) return {};
    const auto code = codes_.activity(**activity);
    if (!code) return code.error();
    item_.set(Item::activity_code, *code);
    return {};
  }

  Findings read_findings() {
    AlertRecord alert;
    alert.set(AlertRecord::alert_key, header_[Header::alert_key]);
    const Reply reply = Table<AlertRecord>(context_, kAlerts).get_equal(alert);
    return {alert, reply};
  }

  bool is_of_this_alert(const Detail& line) const {
    return line[Detail::alert_key] == header_[Header::alert_key];
  }

  // Missing lines only bring a message, and the run goes on. If the lines exist but the alert was
  // not read, nothing is filled in here, and put_reasons stops the run later.
  Outcome<> put_details(const Findings& findings) {
    Detail line;
    line.set(Detail::alert_key, header_[Header::alert_key]);
    // Zeros in the movement identity make the search start at the alert's first line. The search
    // may land on the next alert, hence the check of the alert key below.
    line.fill(Detail::movement_identity, '0');
    const Reply first = details_.get_at_least(line);
    if (first.failed()) return kTableFailed;
    if (!first || !is_of_this_alert(line) || findings.is_table_empty()) {
      show_message(context_, Message::alert_details_missing);
      return {};
    }
    if (!findings.reply) return {};
    if (auto put = put_operation(line); !put) return put;
    return put_total_from(line);
  }

  Outcome<> put_operation(const Detail& line) {
    const auto operation = codes_.operation(line[Detail::operation_type_code]);
    if (!operation) return operation.error();
    const auto class_code = codes_.operation_class(line[Detail::operation_class]);
    if (!class_code) return class_code.error();
    const auto currency = codes_.currency(header_[Header::currency_code]);
    if (!currency) return currency.error();

    item_.set(Item::operation_code, operation->code);
    item_.set(Item::description, operation->description);
    item_.set(Item::class_code, *class_code);
    item_.set(Item::loan_number, line[Detail::loan_number]);
    // A currency without an authority code is reported under the header's own code.
    item_.set(Item::currency_code, *currency ? **currency : header_[Header::currency_code]);
    item_.set(Item::operation_date, line.text(Detail::movement_date));
    item_.set(Item::detection_date, header_.text(Header::working_date));
    return {};
  }

  // The lines of the two windows count too, beside those of the day itself.
  Outcome<> put_total_from(Detail line) {
    // Starts with the line already read and goes on from the position that get_at_least left in
    // details_. Lines of 100 and 250 followed by another alert's line give 350. The line is a
    // copy, as get_next overwrites it.
    Money total;
    while (is_of_this_alert(line)) {
      total += line[Detail::amounts].total();
      const Reply next = details_.get_next(line);
      if (next.status() == Status::end_of_file) break;
      if (!next) return kTableFailed;
    }
    // A total too large for its field stops the report.
    if (!total.fits()) return Stop{Message::work_file_not_written};
    item_.set_amount(total);
    return {};
  }

  Outcome<> put_office(const CustomerRecord& customer) {
    const auto office = Lookup<OfficeRecord>(context_, kOffices)
                            .find(institution_, customer[CustomerRecord::office_code]);
    // An office that is not found is passed on as such; only failed reads stop the run.
    if (!office || (*office && !can_read_location_of(**office))) return kTableFailed;
    return codes_.put_office(item_, *office);
  }

  // Nothing of the location is reported, and it may be missing.
  bool can_read_location_of(const OfficeRecord& office) {
    const std::string key = concat(institution_, office[OfficeRecord::locality], kWholeLocality);
    const auto location = Lookup<LocationRecord>(context_, kLocations).find(key);
    if (!location) return false;
    // The extension is read only if the location exists, and here too only a failed read gives
    // false.
    return !*location || Lookup<LocationExtensionRecord>(context_, kLocationExtensions).find(key);
  }

  Outcome<> put_reasons(const Findings& findings) {
    if (findings.is_missing()) show_message(context_, Message::alert_missing);
    // An alert that was not read has no reasons, so it ends in the same stop as one whose findings
    // are all unset.
    const std::string reasons = findings.reply ? reasons_of(findings.alert) : "";
    if (reasons.empty()) return Stop{Message::alert_without_reasons};
    item_.set(Item::reasons, reasons);
    return {};
  }

  const Context& context_;
  const Header& header_;
  std::string_view institution_;
  Item& item_;
  AuthorityCodes codes_;
  Table<Detail> details_;
};

}  // namespace

Outcome<Item> alert_item(const Context& context, const InstitutionReportParams& parameters,
                         const Header& header) {
  Item item = Item::initial(parameters);
  item.set(Item::sequence, 1);
  item.set(Item::nationality, Item::kNational);
  if (const auto done = AlertCompletion(context, header, item).run(); !done) return done.error();
  return item;
}

}  // namespace vermalia::exports
