// Reading one record of any table by one of its keys.
//
//   CachedLookup<OfficeRecord> offices(context, kOffices);
//   const Found<OfficeRecord> office = offices.find(institution, office_code);
//   if (!office) return office.error();
//   if (*office) use(**office);
//
// Look-ups belong to one call of a process, so that no cache outlives it. Making one costs about as
// much as a read: make it before the loop. Each read moves its table program's position.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "frame/table.h"

namespace vermalia {

// A record; nothing, when there is no such record or the table has no file; or a failure.
template <class Layout>
using Found = Result<std::optional<Layout>>;

template <class Layout>
bool is_missing(const Found<Layout>& found) {
  return found && !*found;
}

// For a caller to whom a failed read is the same as a missing record.
template <class Layout>
std::optional<Layout> unless_failed(const Found<Layout>& found) {
  return found ? *found : std::nullopt;
}

template <class Layout>
class Lookup {
 public:
  Lookup(const Context& context, const TableInterface& table, int key_number = 0,
         OpenMode mode = OpenMode::read_only)
      : table_(context, table, mode), key_(*table.file.key(key_number)) {}

  // The key's value is the parts end to end, blank-padded.
  template <class... Parts>
  Found<Layout> find(const Parts&... parts) {
    Layout record;
    key_.place(concat(parts...), record.bytes());
    const Reply reply = table_.get_equal(record, key_.number);
    if (reply.failed()) return reply.error();
    return reply ? std::optional(record) : std::nullopt;
  }

 private:
  Table<Layout> table_;
  Key key_;
};

// Reads each key once, and remembers a missing record too, though not a failure. It forgets
// nothing, so it is for catalogues, not for tables that grow with the customers.
template <class Layout>
class CachedLookup {
 public:
  CachedLookup(const Context& context, const TableInterface& table, int key_number = 0)
      : lookup_(context, table, key_number) {}

  template <class... Parts>
  Found<Layout> find(const Parts&... parts) {
    std::string value = concat(parts...);
    if (const auto known = answers_.find(value); known != answers_.end()) return known->second;
    Found<Layout> found = lookup_.find(value);
    if (found) answers_.emplace(std::move(value), *found);
    return found;
  }

 private:
  Lookup<Layout> lookup_;
  std::unordered_map<std::string, std::optional<Layout>> answers_;
};

}  // namespace vermalia
