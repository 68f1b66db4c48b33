// A table whose every insert and update is followed by its entry in the integration log.
//
//   LoggedTable<AlertRecord> alerts(context, kAlerts, log_);
//   if (const Reply stored = alerts.insert(alert); !stored) return stored.error();
#pragma once

#include <string_view>

#include "frame/table.h"
#include "suite/integration_log.h"

namespace vermalia {

// The answer is always the table's: a store that fails is not logged, and a log that fails does
// not undo the store. It is no `Table` to its users, so that none can store past the log.
template <class Layout>
class LoggedTable : private Table<Layout> {
 public:
  LoggedTable(const Context& context, const TableInterface& table, IntegrationLog& log,
              OpenMode mode = OpenMode::normal)
      : Table<Layout>(context, table, mode), context_(context), tag_(table.file.tag), log_(log) {}

  using Table<Layout>::name;
  using Table<Layout>::get_equal;
  using Table<Layout>::get_at_least;
  using Table<Layout>::get_next;
  using Table<Layout>::scan;
  using Table<Layout>::close;
  using Table<Layout>::release;

  Reply insert(Layout& record) {
    return logged(Table<Layout>::insert(record), Change::insert, record);
  }
  Reply update(Layout& record, int key = 0) {
    return logged(Table<Layout>::update(record, key), Change::update, record);
  }
  // An update when the read before it found the record, otherwise an insert.
  Reply store(Layout& record, const Reply& read) { return read ? update(record) : insert(record); }

 private:
  Reply logged(Reply reply, Change change, const Layout& record) {
    if (reply) log_.write(context_, tag_, change, record.text());
    return reply;
  }

  Context context_;
  std::string_view tag_;
  IntegrationLog& log_;
};

}  // namespace vermalia
