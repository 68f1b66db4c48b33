/*
 * Stores each item as a numbered record of an indexed file, together with the key of the movement
 * that opened its group. The constructor opens the file, add is called per item, and finish comes
 * once at the end.
 */
#include "exports/indexed_report.h"

namespace vermalia::exports {
namespace {

// The last field ends the record, 8806 + 83 = 8889. A report line longer than 8791 characters
// would run into it.
struct WorkRecord : Record<8889> {
  static constexpr Digits<0, 15> key{};  // the record's place in the file, from 1
  static constexpr Text<15, kRelevantOperations.line_length()> line{};
  static constexpr Text<8806, 83> opener_key{};  // of the movement that opened the item's group
};

}  // namespace

IndexedReport::IndexedReport(const Context& context, const ExportNames& names,
                             std::string_view period)
    : context_(context),
      period_(period),
      file_(context.unit, "RELEVANTES", names.work_file,
            indexed_file(WorkRecord::kSize, WorkRecord::key.kWidth)),
      is_created_(names.are_safe && file_.open_output()) {}

bool IndexedReport::add(const ReportItem& item, const LoanMovementRecord& opener) {
  WorkRecord record;
  // Raised before it is stored, so the first key is 1.
  record.set(WorkRecord::key, ++record_count_);
  record.set(WorkRecord::line, report_line(kRelevantOperations, period_, item));
  record.set(WorkRecord::opener_key, opener[LoanMovementRecord::key]);
  return is_created_ && file_.write(record.text());
}

void IndexedReport::finish(const Outcome<>& selection) {
  const Reply closed = file_.close();
  if (selection || selection.error().message) file_.keep();
  // After a stopped selection, failures to create or close the file get no message here.
  if (!selection) return;
  if (!is_created_) show_message(context_, Message::work_file_not_read);
  if (!closed) show_message(context_, Message::work_file_not_written);
}

}  // namespace vermalia::exports
