/*
 * Writes the alert keys to a line file as they come, then reads them back from the start to stamp
 * each alert anew.
 */
#include "monitoring/loans/new_alerts.h"

#include "monitoring/work_file_names.h"
#include "suite/logged_table.h"
#include "tables/catalog_tables.h"

namespace vermalia::loans {

NewAlerts::NewAlerts(const Context& context)
    : context_(context),
      file_(context.unit, "INDICE", work_file_path(context, "ind.txt"),
            line_file(AlertKey::kSize)) {}

Result<> NewAlerts::add(const AlertKey& key) {
  is_empty_ = false;
  return file_.write(key.text());
}

Result<> NewAlerts::stamp_again(IntegrationLog& log) {
  // A run can end before create(), and then there is no file to open.
  if (is_empty_) return {};
  if (const Reply opened = file_.open_input(); !opened) return opened;

  LoggedTable<AlertRecord> alerts(context_, kAlerts, log);
  AlertKey key;
  Reply read = file_.read_next(key.bytes());
  for (; read; read = file_.read_next(key.bytes())) {
    AlertRecord alert;
    alert.set(AlertRecord::alert_key, key);
    if (!alerts.get_equal(alert)) continue;
    alert.set(AlertRecord::stamp, audit_stamp(context_));
    ignore(alerts.update(alert));
  }
  // The loop ends at the end of the file as well as on a failure, and only the latter is returned.
  return read.failed() ? read.error() : Result<>();
}

}  // namespace vermalia::loans
