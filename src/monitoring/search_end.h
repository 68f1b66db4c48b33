// How a search in key order may come to an end.
#pragma once

#include "frame/table.h"

namespace vermalia {

// Only the end of the table, or a table without a file, means that there is no more data. Any other
// answer could hide a movement, an exclusion or an alert.
template <class Layout>
Result<> end_of(const Scan<Layout>& search) {
  const Status last = search.error().status;
  if (last == Status::ok || last == Status::end_of_file || last == Status::not_open) return {};
  return search.error();
}

}  // namespace vermalia
