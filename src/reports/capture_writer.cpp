/*
 * Groups successive registrations into operations, and writes one line for each operation and one
 * record for its participants. The line goes out when the operation begins, the record only when
 * it ends, since later registrations may still add persons; both bear the same number. The calls
 * must run `open`, then `add` for each registration, then `finish`, and stop at the first failure.
 */
#include "reports/capture_writer.h"

#include "schema/suite_tables.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

// What the registrations of one transaction have in common. Their times may differ.
std::string operation_key_of(const RegistrationRecord& registration) {
  return concat(registration[R::institution_code], registration.text(R::operation_date),
                registration.document(Role::performer).text(),
                registration.text(R::transaction_number), registration.text(R::operation_type_code),
                registration.text(R::module_code), registration.text(R::operation_class),
                registration.text(R::office_code), registration[R::currency_code]);
}

}  // namespace

// Members are initialised in the order of their declaration, so `participants_` must stay declared
// ahead of `participants_file_`, which takes its record length from it.
CaptureWriter::CaptureWriter(const Context& context, const CaptureForm& form,
                             const CapturePaths& paths, OperationSequence& sequence)
    : form_(form),
      sequence_(sequence),
      codes_(context),
      offices_(context, kOffices),
      participants_(form),
      operations_file_(context.unit, "OPERACIO", paths.operations, line_file(kOperationLineWidth)),
      participants_file_(context.unit, "PERSONAS", paths.participants,
                         indexed_file(participants_.record_length(), OperationSequence::kSize)) {}

Result<> CaptureWriter::open() {
  // Both are opened in any case, so that neither is left over from an earlier run.
  const Reply operations = operations_file_.open_output();
  const Reply participants = participants_file_.open_output();
  if (!operations) return operations;
  for (int line = 0; line < form_.template_lines; ++line) {
    if (const Reply written = operations_file_.write(template_line(form_)); !written)
      return written;
  }
  return participants;
}

Result<> CaptureWriter::add(const RegistrationRecord& registration) {
  std::vector<ParticipantEntry> entries = entries_of(registration, form_, codes_);
  std::string key = operation_key_of(registration);
  // A ninth different orderer under an unchanged key, for example, begins a new operation with the
  // next number.
  if (key != operation_key_ || !participants_.has_room_for(entries)) {
    // The old operation has to end first: its record takes its number from `sequence_`, which
    // `begin_operation` raises.
    if (auto ended = end_operation(); !ended) return ended;
    if (auto begun = begin_operation(registration); !begun) return begun;
    operation_key_ = std::move(key);
  }
  participants_.add(std::move(entries));
  return {};
}

Result<> CaptureWriter::finish() {
  if (auto ended = end_operation(); !ended) return ended;
  // Both files must close without a failure before either is kept, so a failure here leaves
  // neither.
  if (const Reply closed = operations_file_.close(); !closed) return closed;
  if (const Reply closed = participants_file_.close(); !closed) return closed;
  operations_file_.keep();
  participants_file_.keep();
  return {};
}

Result<> CaptureWriter::begin_operation(const RegistrationRecord& registration) {
  // Counted before the look-up, so a number is used up even when its line is not written.
  sequence_ = sequence_.value() + 1;
  const auto office = office_of(registration);
  if (!office) return office.error();
  return operations_file_.write(operation_line(form_, sequence_, registration, *office));
}

Result<> CaptureWriter::end_operation() {
  // There is nothing to write before the first operation, nor at the end of a period without
  // registrations.
  if (operation_key_.empty()) return {};
  return participants_file_.write(participants_.take_record(sequence_));
}

Result<OfficeRecord> CaptureWriter::office_of(const RegistrationRecord& registration) {
  const auto office =
      offices_.find(registration[R::institution_code], registration.text(R::office_code));
  if (!office) return office.error();
  if (*office) return **office;
  // An office that is not found gets zeros for its locality and the export goes on; only a failed
  // read stops it.
  OfficeRecord nowhere;
  nowhere.fill(OfficeRecord::locality, '0');
  return nowhere;
}

}  // namespace vermalia::reports
