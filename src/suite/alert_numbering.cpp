#include "suite/alert_numbering.h"

#include "suite/logged_table.h"

namespace vermalia {
namespace {

constexpr int64_t kLastNumber = power_of_ten(AlertKey::sequence_counter.kWidth) - 1;

AlertKey key_before_the_first(const Context& context) {
  AlertKey key;
  key.set(AlertKey::institution_code, context.institution());
  key.set(AlertKey::sequence_year, context.working_date().year());
  key.set(AlertKey::sequence_counter, 0);
  return key;
}

}  // namespace

Result<AlertKey> draw_alert_key(const Context& context, const TableInterface& counters,
                                IntegrationLog& log) {
  LoggedTable<AlertSequenceRecord> table(context, counters, log);
  AlertSequenceRecord counter;
  counter.set(AlertSequenceRecord::last_key, key_before_the_first(context));
  const Reply read = table.get_equal(counter);
  if (read.failed()) return read.error();

  AlertKey& key = counter.group(AlertSequenceRecord::last_key);
  const int64_t last = key[AlertKey::sequence_counter];
  if (last == kLastNumber) return Failure{table.name(), Status::duplicate_key};
  key.set(AlertKey::sequence_counter, last + 1);
  counter.set(AlertSequenceRecord::stamp, audit_stamp(context));
  if (const Reply stored = table.store(counter, read); !stored) return stored.error();
  return key;
}

}  // namespace vermalia
