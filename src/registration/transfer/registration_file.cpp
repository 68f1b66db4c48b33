/*
 * Writes registrations under unique keys and brings older accumulations up to date. `stamp` comes
 * before `store`, because `store` may still move the stamped time on to find a free key. Once a
 * printed accumulation is stored, a scan over the model's persons rewrites their unprinted ones,
 * using one record that each read refills.
 */
#include "registration/transfer/registration_file.h"

#include "frame/core_tables.h"
#include "registration/transfer/failures.h"

namespace vermalia::transfer {
namespace {

using R = RegistrationRecord;

// Ten minutes. A file that refuses every hundredth of them is not refusing the time.
constexpr int kMostTimeSteps = 10 * 60 * 100;

bool is_accumulation(const RegistrationRecord& registration, char form_mark) {
  return registration[R::accum_mark] == R::kAccumulated && registration[R::form_mark] == form_mark;
}

bool have_same_persons(const RegistrationRecord& one, const RegistrationRecord& other) {
  return one[R::institution_code] == other[R::institution_code] &&
         one[R::all_documents] == other[R::all_documents];
}

// Zeros in the rest of the key place it at the start of these persons' records, so a read at or
// above it lands on their first one, if there is any.
RegistrationRecord first_key_of_persons(const RegistrationRecord& registration) {
  RegistrationRecord first;
  first.fill(R::key, '0');
  first.set(R::institution_code, registration[R::institution_code]);
  first.set(R::all_documents, registration[R::all_documents]);
  return first;
}

}  // namespace

void stamp(const Context& context, std::string_view transaction_number,
           RegistrationRecord& registration) {
  // One reading of the clock gives both time and date, so they agree even around midnight.
  const Moment now = context.unit.now();
  registration.set(R::operation_time, now.time);
  registration.set_text(R::transaction_number, transaction_number);
  registration.set(R::user_id, context.common[CommonArea::user_id]);
  registration.set(R::station_id, context.common[CommonArea::station_id]);
  registration.set(R::stamp_mark, R::kStamped);
  registration.set(R::working_date, now.date);
}

bool is_printed_accumulation(const RegistrationRecord& registration) {
  return is_accumulation(registration, R::kPrinted);
}

RegistrationFile::RegistrationFile(const Context& context, IntegrationLog& log)
    : context_(context), table_(context, kRegistrations, log) {}

Result<> RegistrationFile::store(RegistrationRecord& registration) {
  Reply inserted = table_.insert(registration);
  // A time of 10:15:00.00 that is taken becomes 10:15:00.01, and so on for up to 60,000 further
  // inserts. Another kind of failure ends the loop at once; either way `required` gets the last
  // reply.
  for (int step = 0; inserted.duplicate() && step < kMostTimeSteps; ++step) {
    registration.set(R::operation_time, registration[R::operation_time].next());
    inserted = table_.insert(registration);
  }
  return required(context_, Operation::insert, inserted);
}

Result<> RegistrationFile::mark_accumulations_printed(const RegistrationRecord& model) {
  RegistrationRecord stored = first_key_of_persons(model);
  Reply read = table_.get_at_least(stored);
  if (!read) return required_unless_at_end(context_, Operation::get_greater_or_equal, read);
  for (; read; read = table_.get_next(stored)) {
    // The records come in key order, so the first one of other persons ends the work.
    if (!have_same_persons(stored, model)) return {};
    // Printed ones keep their date.
    if (!is_accumulation(stored, R::kUnprinted)) continue;
    if (const Result<> marked = mark_printed(stored, model); !marked) return marked;
  }
  return required_unless_at_end(context_, Operation::get_next, read);
}

Result<> RegistrationFile::mark_printed(RegistrationRecord& accumulation,
                                        const RegistrationRecord& model) {
  accumulation.set(R::form_mark, R::kPrinted);
  accumulation.set_text(R::accum_date, model.text(R::accum_date));
  return required(context_, Operation::update, table_.update(accumulation));
}

}  // namespace vermalia::transfer
