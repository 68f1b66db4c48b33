// How a process uses a table program, the module's own or another module's.
//
//   Table<CurrencyRecord> currencies(context, kCurrencies);
//   CurrencyRecord currency;
//   currency.set(CurrencyRecord::institution_code, context.institution());
//   currency.set(CurrencyRecord::currency_code, "002");
//   const Reply reply = currencies.get_equal(currency);
//   if (reply.failed()) return reply.error();
//
// A search takes its value from the key's own fields in the record, whichever key it is; a search
// that finds nothing leaves the record as it was. The open file and its position are the table
// program's, not the client's: all clients of one table program move the same position.
#pragma once

#include <iterator>
#include <vector>

#include "fields/contract.h"
#include "frame/context.h"
#include "frame/result.h"
#include "schema/table_interface.h"

namespace vermalia {

// The calls themselves, on any bytes. Processes use `Table`.
class TableClient {
 public:
  TableClient(const Context& context, const TableInterface& table, OpenMode mode);

  std::string_view name() const { return table_.name; }

  Reply search(Operation operation, Bytes record, int key_number);
  // A call that was not made, or that the table program dropped, answers a failure.
  Reply send(Operation operation, Bytes record, int key_number);
  void close(int key_number);
  void release() { program_.release(); }

 private:
  Status call(Operation operation, Bytes record, int key_number, OpenMode mode);

  CommonArea& common_;
  Callee& program_;
  TableInterface table_;
  OpenMode mode_;
  std::vector<std::string> key_buffers_;
};

// Closes a table, whoever opened it. Only its table program hears of a close that fails.
void close_table(const Context& context, const TableInterface& table, int key_number = 0);

template <class Layout>
class Scan;

template <class Layout>
class Table {
 public:
  // The mode goes with every call, but only counts for the one that opens the file.
  Table(const Context& context, const TableInterface& table, OpenMode mode = OpenMode::read_only)
      : client_(context, table, mode) {
    VERMALIA_EXPECTS(table.file.record_length == Layout::kSize);
  }

  std::string_view name() const { return client_.name(); }

  Reply get_equal(Layout& record, int key = 0) {
    return client_.search(Operation::get_equal, record.bytes(), key);
  }
  Reply get_at_least(Layout& record, int key = 0) {
    return client_.search(Operation::get_greater_or_equal, record.bytes(), key);
  }
  Reply get_greater(Layout& record, int key = 0) {
    return client_.search(Operation::get_greater, record.bytes(), key);
  }
  Reply get_first(Layout& record, int key = 0) {
    return client_.send(Operation::get_first, record.bytes(), key);
  }
  Reply get_last(Layout& record, int key = 0) {
    return client_.send(Operation::get_last, record.bytes(), key);
  }
  Reply get_next(Layout& record, int key = 0) {
    return client_.send(Operation::get_next, record.bytes(), key);
  }
  Reply get_previous(Layout& record, int key = 0) {
    return client_.send(Operation::get_previous, record.bytes(), key);
  }

  // The records from the first that is not below `from` to the end of the table.
  Scan<Layout> scan(const Layout& from, int key = 0) { return {*this, from, key}; }

  // The table program cleans the record's texts in place. An update or an erase is of the record
  // read last; inside a scan, pass the scan's key.
  Reply insert(Layout& record) { return client_.send(Operation::insert, record.bytes(), 0); }
  Reply update(Layout& record, int key = 0) {
    return client_.send(Operation::update, record.bytes(), key);
  }
  Reply erase(Layout& record, int key = 0) {
    return client_.send(Operation::erase, record.bytes(), key);
  }

  void close(int key_number = 0) { client_.close(key_number); }
  // Drops the table program's lasting state, so that its next call finds and opens the file
  // afresh. An open file is forgotten, not closed.
  void release() { client_.release(); }

 private:
  TableClient client_;
};

// One pass over a table. The loop ends at the end of the data and at a failure alike, so ask which:
//
//   auto movements = table.scan(first, kByDate);
//   for (const auto& movement : movements) {
//     if (is_past_the_period(movement)) break;
//   }
//   if (movements.failed()) return movements.error();
template <class Layout>
class [[nodiscard]] Scan {
 public:
  Scan(Table<Layout>& table, const Layout& from, int key)
      : table_(table), record_(from), key_(key), reply_(table.get_at_least(record_, key)) {}

  bool failed() const { return reply_.failed(); }
  Failure error() const { return reply_.error(); }
  Result<> result() const { return failed() ? error() : Result<>(); }

  struct Iterator {
    Scan& scan;

    Layout& operator*() const { return scan.record_; }
    void operator++() { scan.reply_ = scan.table_.get_next(scan.record_, scan.key_); }
    bool operator==(std::default_sentinel_t /*end*/) const { return !scan.reply_; }
  };
  Iterator begin() { return {*this}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  Table<Layout>& table_;
  Layout record_;
  int key_;
  Reply reply_;
};

}  // namespace vermalia
