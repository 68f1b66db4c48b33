/*
 * Writes an unusual aggregate as a set of rows that share one newly drawn alert key, and mails the
 * officers. The steps of record() run inside one transaction and stop at the first failure: look
 * for an existing alert, draw the key, store header, findings and detail lines, then mail and log
 * the notice. The key reaches the list of new alerts only after the commit, so that the later
 * stamping sees none that was not stored.
 */
#include "monitoring/loans/recorder.h"

#include <algorithm>

#include "monitoring/window_lines.h"
#include "suite/alert_numbering.h"
#include "suite/transaction.h"

namespace vermalia::loans {
namespace {

using Movement = LoanMovementRecord;
using Detail = AlertDetailRecord;

// Serves the aggregate as well as single movements, since an aggregate can be read as a movement.
// The line kind tells the main line from those of the two windows.
Detail detail_line(const AlertKey& key, const Movement& movement, char line_kind) {
  Detail line;
  line.set(Detail::alert_key, key);
  line.set(Detail::movement_reference, movement[Movement::movement_reference]);
  line.set(Detail::movement_type, movement[Movement::operation_code]);
  line.set(Detail::office_code, movement[Movement::office_code]);
  line.set(Detail::line_kind, line_kind);
  line.set(Detail::body, movement[Movement::body]);
  return line;
}

// Loan number parts 12, 34, 56 and 78 come out as "Prestamo : 12-34 56/78".
std::string message_for(const DailyAggregate& aggregate, const CustomerRecord& customer) {
  return notices::alert_message(
      customer, concat("Prestamo : ", aggregate[Movement::loan_number_1], '-',
                       aggregate[Movement::loan_number_2], ' ', aggregate[Movement::loan_number_3],
                       '/', aggregate[Movement::loan_number_4]));
}

}  // namespace

Recorder::Recorder(const Context& context, const Ovrma18ParameterRecord& parameters,
                   IntegrationLog& log, NewAlerts& new_alerts)
    : context_(context),
      parameters_(parameters),
      log_(log),
      new_alerts_(new_alerts),
      notifier_(context, notices::kLoanMonitoringNotices, notices::recipients_of(parameters)),
      headers_(context, kAlertHeaders, log),
      alerts_(context, kAlerts, log),
      details_(context, kAlertDetails, log),
      notices_(context, kAlertNotices, log) {}

// The findings refer to movements held by the detector, so this has to run before the detector
// drops or replaces them.
Result<> Recorder::record(const DailyAggregate& aggregate, const CustomerRecord& customer,
                          const Findings& findings) {
  Transaction transaction(context_);
  if (auto begun = transaction.begin(); !begun) return begun;
  AlertHeaderRecord rival = header_for(aggregate);
  // Only an absent header lets the alert go on. One that is found returns as a success with
  // nothing stored, and the caller then treats the operation as alerted; another reply returns as
  // a failure.
  if (const Reply found = headers_.get_equal(rival, AlertHeaderRecord::kByOperation);
      !found.absent()) {
    return found;
  }

  // Drawn after the lookup, so an operation that already has an alert uses up no number, and
  // inside the transaction, so an abort gives the number back.
  const Result<AlertKey> key = draw_alert_key(context_, kAlertSequences, log_);
  if (!key) return key.error();
  if (auto stored = store_header(*key, aggregate); !stored) return stored;
  if (auto stored = store_findings(*key, findings); !stored) return stored;
  if (auto stored = store_details(*key, aggregate, findings); !stored) return stored;
  // Comes after the other rows, because mail cannot be taken back: a row that fails to store ends
  // the method before anything is sent.
  if (auto stored = notify(*key, message_for(aggregate, customer)); !stored) return stored;
  if (auto committed = transaction.commit(); !committed) {
    notifier_.send_completion();
    return committed;
  }
  // Not before the commit: an aborted alert's number goes to the next one, perhaps another user's.
  return new_alerts_.add(*key);
}

// Starts from the same header_for() as the lookup in record(), so the stored header is the one
// that a later lookup by operation finds.
Result<> Recorder::store_header(const AlertKey& key, const DailyAggregate& aggregate) {
  AlertHeaderRecord header = header_for(aggregate);
  header.set(AlertHeaderRecord::alert_key, key);
  header.set_text(AlertHeaderRecord::working_date, context_.common.text(CommonArea::working_date));
  header.set(AlertHeaderRecord::stamp, audit_stamp(context_));
  return headers_.insert(header);
}

Result<> Recorder::store_findings(const AlertKey& key, const Findings& findings) {
  AlertRecord alert = findings.alert_record(context_, key);
  return alerts_.insert(alert);
}

// The aggregate's own line goes first, then the look-back movements, then the split payments. A
// failure at one step leaves out the later ones, and record() returns before its commit.
Result<> Recorder::store_details(const AlertKey& key, const DailyAggregate& aggregate,
                                 const Findings& findings) {
  Detail main_line = detail_line(key, aggregate, Detail::kMainLine);
  if (const Reply stored = details_.insert(main_line); !stored) return stored;
  if (auto stored = store_window(key, findings.look_back, Detail::kLookBackLine); !stored) {
    return stored;
  }
  return store_window(key, findings.split_payments, Detail::kSplitPaymentLine);
}

// A line does not name the instalment, so the instalments of a transaction are added up in one.
Result<> Recorder::store_window(const AlertKey& key, std::span<const CountedMovement> movements,
                                char line_kind) {
  const auto window_line = [&](const CountedMovement& counted) {
    return detail_line(key, counted.record, line_kind);
  };
  // Blank at the start of each window, so nothing carries over from the look-back lines to the
  // split payments.
  Detail last_line;
  return store_window_lines(details_, movements, window_line, last_line);
}

Result<> Recorder::notify(const AlertKey& key, std::string_view message) {
  // The mail goes out whatever the check below finds; blank addresses only keep the notice out of
  // the log.
  notifier_.send_alert(message);

  auto notice = notices::notice_record<NoticeLogRecord>(context_, key, parameters_, message);
  // Nothing is logged when the addresses, as far as the log keeps them, are blank.
  if (std::ranges::all_of(NoticeLogRecord::notice_addresses,
                          [&](const auto address) { return is_blank(notice[address]); })) {
    return {};
  }
  return notices_.insert(notice);
}

}  // namespace vermalia::loans
