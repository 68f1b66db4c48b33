/*
 * Hands keys to a sorter as marked entries and gives them back in order without the mark. The
 * calls must run in sequence: open, then the adding, then the visit.
 */
#include "reports/selected_keys.h"

#include <algorithm>

namespace vermalia::reports {
namespace {

std::string numbered(std::string_view path, size_t number) {
  if (number == 0) return std::string(path);
  // Without a dot, rfind gives the largest size_t and min turns it into the path's length. Number
  // 2 thus makes "T-2.DAT" of "T.DAT" and "T-2" of "T".
  const size_t dot = std::min(path.rfind('.'), path.size());
  return concat(path.substr(0, dot), '-', std::to_string(number), path.substr(dot));
}

}  // namespace

SelectedKeys::SelectedKeys(const RunUnit& unit, std::string path, size_t most_held)
    : sorted_(unit,
              {.name = "TEMPORAL2",
               .record_length = Entry::kSize,
               .key_length = Entry::key.kWidth,
               .batch_size = most_held},
              [path = std::move(path)](size_t number) { return numbered(path, number); }) {}

Result<> SelectedKeys::add(std::string_view key) {
  Entry entry;
  entry.set(Entry::key, key);
  entry.set(Entry::mark, Entry::kSelected);
  return sorted_.add(entry.text());
}

Result<> SelectedKeys::visit_in_order(const Visitor& visit) {
  if (auto rewound = sorted_.rewind(); !rewound) return rewound;
  for (auto key = sorted_.next(); key; key = sorted_.next()) {
    if (auto visited = visit(key->substr(0, Entry::key.kWidth)); !visited) return visited;
    // An entry is passed only after its visit has succeeded.
    if (auto passed = sorted_.pass(); !passed) return passed;
  }
  return {};
}

}  // namespace vermalia::reports
