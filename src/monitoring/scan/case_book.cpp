/*
 * Turns an unusual movement into a stored case: a case record, an alert, detail lines and, if
 * there is anybody to tell, a notice. `record` runs these steps in one transaction, and the first
 * that fails ends it before the commit. The steps share a `Case`, which carries the drawn key and
 * the line that the notice quotes, so the lines must be stored before the notice is made.
 * `has_case` builds its search key with the same function as the stored lines, which is how a
 * later run recognises a movement.
 */
#include "monitoring/scan/case_book.h"

#include "monitoring/scan/outcome.h"
#include "monitoring/window_lines.h"
#include "suite/alert_numbering.h"
#include "suite/transaction.h"
#include "tables/catalog_tables.h"

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;
using Line = CaseDetailRecord;

constexpr size_t kQuotedNameLength = 40;

// A detail line, but for its case and its stamp.
Line detail_line(const CustomerRecord& customer, const CollectedMovement& movement, char kind) {
  // The second document is used only when the first has a blank type, and then even if it is blank
  // itself.
  const IdentityDocument& first = customer[CustomerRecord::first_document];
  const IdentityDocument& document =
      is_blank(first[IdentityDocument::type]) ? customer[CustomerRecord::second_document] : first;
  Line line;
  line.set(Line::document_type, document[IdentityDocument::type]);
  line.set(Line::document_number, document[IdentityDocument::number]);
  line.set_text(Line::movement_date, movement.text(Collected::date));
  // The last digit is the cash mark on a window line and `0` on any other.
  line.set(Line::reserved_digits, concat("00000", kind == Line::kWindowLine ? kInCash : '0'));
  line.set(Line::line_kind, kind);
  line.set(Line::references, movement[Collected::references]);
  line.set(Line::source, movement[Collected::source]);
  line.set(Line::customer_name, movement[Collected::owner_name]);
  line.set(Line::reserved_count, 0);
  line.set(Line::amounts, movement[Collected::amounts]);
  return line;
}

// Both dates start as the day of the movement that raised the case.
CaseRecord case_record(const AlertKey& key, const CollectedMovement& movement) {
  const MovementSource& source = movement[Collected::source];
  auto record = CaseRecord::initial();
  record.set(CaseRecord::alert_key, key);
  record.set(CaseRecord::references, movement[Collected::references]);
  record.set_text(CaseRecord::movement_date, movement.text(Collected::date));
  record.set_text(CaseRecord::last_date, movement.text(Collected::date));
  record.set(CaseRecord::transaction_number, source[MovementSource::transaction_number]);
  record.set(CaseRecord::branch_code, source[MovementSource::office_code]);
  record.set(CaseRecord::customer_name, movement[Collected::owner_name]);
  record.set(CaseRecord::movement_code, source[MovementSource::module_code]);
  record.set(CaseRecord::movement_class, source[MovementSource::movement_class]);
  record.set(CaseRecord::movement_type, source[MovementSource::movement_type]);
  return record;
}

std::string notice_message(const CustomerRecord& customer, const Line& line) {
  return notices::alert_message(
      customer, concat("Documento: ", line[Line::document_type], ' ', line[Line::document_number],
                       ' ', padded(line[Line::customer_name], kQuotedNameLength)));
}

}  // namespace

// Parameters, log and notifier are held by reference, so they must outlive this object.
CaseBook::CaseBook(const Context& context, const Ovrma42ParameterRecord& parameters,
                   IntegrationLog& log, notices::Notifier& notifier)
    : context_(context),
      parameters_(parameters),
      log_(log),
      notifier_(notifier),
      cases_(context, kCases, log),
      alerts_(context, kCaseAlerts, log),
      lines_(context, kCaseDetails, log),
      notices_(context, kCaseNotices, log) {}

Result<bool> CaseBook::has_case(const CustomerRecord& customer, const CollectedMovement& movement) {
  // The kind must be that of an evaluated line, or the lines of a window would match too. A change
  // to how `detail_line` fills the fields of this key would keep cases stored before it from being
  // found.
  Line line = detail_line(customer, movement, Line::kEvaluatedLine);
  line.set(Line::institution_code, context_.institution());
  const Reply read = lines_.get_equal(line, Line::kByMovement);
  // A failed read is told apart from a record that is not there: only the latter answers false.
  if (read.failed()) return read.error();
  return static_cast<bool>(read);
}

Result<> CaseBook::record(const CustomerRecord& customer, const CollectedMovement& movement,
                          const Findings& findings) {
  // The begin clears the error flag, so an error that another program has flagged is told first.
  if (context_.error_flagged()) notifier_.send_completion();
  // Returning before the commit leaves nothing stored, so each step below can simply hand its
  // error on.
  Transaction transaction(context_);
  if (auto begun = transaction.take_over(); !begun) return begun;
  const Result<AlertKey> key = draw_alert_key(context_, kCaseSequences, log_);
  if (!key) return key.error();

  // Holds references to the three arguments, so it must not outlive this call.
  Case unusual{*key, customer, movement, findings};
  if (auto stored = store_heading(unusual); !stored) return stored;
  if (auto stored = store_lines(unusual); !stored) return stored;
  if (auto notified = notify(unusual); !notified) return notified;
  // The flag was cleared at the begin, so if it is set now, the error arose during this case.
  // Committing would store the case in spite of it.
  if (context_.error_flagged()) return kFlaggedElsewhere;
  return transaction.commit();
}

Result<> CaseBook::store_heading(const Case& unusual) {
  CaseRecord record = case_record(unusual.key, unusual.movement);
  record.set(CaseRecord::stamp, audit_stamp(context_));
  if (const Reply stored = cases_.insert(record); !stored) return stored;

  AlertRecord alert = unusual.findings.alert_record(context_, unusual.key);
  // Comes after the case record, under the same key, and is not tried when that insert fails.
  return alerts_.insert(alert);
}

Result<> CaseBook::store_lines(Case& unusual) {
  // Set before the windows are stored, so the notice has a line to quote even when both windows
  // are empty.
  unusual.last_line = line_of(unusual, unusual.movement, Line::kEvaluatedLine);
  if (const Reply stored = lines_.insert(unusual.last_line); !stored) return stored;
  if (auto stored = store_window(unusual, unusual.findings.look_back); !stored) return stored;
  return store_window(unusual, unusual.findings.split_payments);
}

// A line that the case already has is added to. So a movement that lies in both windows is stored
// once, with its amounts doubled.
Result<> CaseBook::store_window(Case& unusual, MovementRun movements) {
  const auto window_line = [&](const CollectedMovement* movement) {
    return line_of(unusual, *movement, Line::kWindowLine);
  };
  return store_window_lines(lines_, movements, window_line, unusual.last_line);
}

Result<> CaseBook::notify(const Case& unusual) {
  // Without recipients there is no notice record either, and the case still counts as stored.
  if (!notifier_.has_recipients()) return {};
  const std::string message = notice_message(unusual.customer, unusual.last_line);
  // Gives no answer, so the notice below is stored whether or not a mail went out. It shows what
  // was to be told, not that it arrived.
  notifier_.send_alert(message);

  auto notice =
      notices::notice_record<CaseNoticeRecord>(context_, unusual.key, parameters_, message);
  return notices_.insert(notice);
}

Line CaseBook::line_of(const Case& unusual, const CollectedMovement& movement, char kind) const {
  // Adds to the common line what `has_case` cannot know beforehand: the case's key and the stamp.
  Line line = detail_line(unusual.customer, movement, kind);
  line.set_case(unusual.key);
  line.set(Line::stamp, marked_stamp(context_));
  return line;
}

}  // namespace vermalia::scan
