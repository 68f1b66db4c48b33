#include "reports/selected_keys.h"

#include <algorithm>
#include <utility>

namespace vermalia::reports {

SelectedKeys::SelectedKeys(const RunUnit& unit, std::string path, size_t most_held)
    : most_held_(most_held),
      file_(unit, "TEMPORAL2", std::move(path), indexed_file(Entry::kSize, Entry::key.kWidth)) {
  held_.reserve(most_held_);
}

Result<> SelectedKeys::open() { return file_.open_output(); }

Result<> SelectedKeys::add(std::string_view key) {
  Entry entry;
  entry.set(Entry::key, key);
  entry.set(Entry::mark, 'L');
  if (held_.size() == most_held_) return file_.write(entry.text());
  held_.push_back(entry);
  return {};
}

Result<> SelectedKeys::visit_in_order(const Visitor& visit) {
  if (const Reply opened = file_.open_input(); !opened) return opened;
  std::ranges::sort(held_, {}, [](const Entry& entry) { return entry.text(); });
  auto held = held_.cbegin();
  for (Entry filed;;) {
    const Reply read = file_.read_next(filed.bytes());
    if (read.failed()) return read;
    for (; held != held_.cend() && (!read || held->text() < filed.text()); ++held) {
      if (auto visited = visit((*held)[Entry::key]); !visited) return visited;
    }
    if (!read) return {};
    if (auto visited = visit(filed[Entry::key]); !visited) return visited;
  }
}

}  // namespace vermalia::reports
