// Storing the detail lines of a look-back window.
#pragma once

#include "monitoring/checks.h"
#include "suite/logged_table.h"
#include "tables/movement_amounts.h"

namespace vermalia {

// Inserts `line` or, if its key is taken, adds its amounts to the stored line, which `line` then
// holds. False when the key is taken and yet that line is not found.
template <class Line>
Result<bool> insert_or_add(LoggedTable<Line>& lines, Line& line) {
  const MovementAmounts amounts = line[Line::amounts];
  const Reply inserted = lines.insert(line);
  if (inserted) return true;
  if (!inserted.duplicate()) return inserted.error();

  const Reply read = lines.get_equal(line);
  if (read.absent()) return false;
  if (!read) return read.error();
  if (!line.group(Line::amounts).add(amounts)) return kSumTooLarge;
  if (const Reply updated = lines.update(line); !updated) return updated.error();
  return true;
}

// Stores the line that `line_of` makes of each of the window's movements, as `insert_or_add` does,
// and stops at a line whose key is taken and yet not found. `line` is left as the last one made.
template <class Line, class Movements, class LineOf>
Result<> store_window_lines(LoggedTable<Line>& lines, const Movements& movements, LineOf line_of,
                            Line& line) {
  for (const auto& movement : movements) {
    line = line_of(movement);
    const Result<bool> stored = insert_or_add(lines, line);
    if (!stored) return stored.error();
    if (!*stored) break;
  }
  return {};
}

}  // namespace vermalia
