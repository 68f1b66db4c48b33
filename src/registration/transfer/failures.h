// The reads of a transfer, whose failures are all reported.
#pragma once

#include <optional>

#include "registration/reporting.h"
#include "suite/lookup.h"

namespace vermalia::transfer {

// For a read in key order: only the end of the file says that there is no more. A table that is not
// open may still hold records.
Result<> required_unless_at_end(const Context& context, Operation operation, const Reply& reply);

// For a look-up that the work can do without.
template <class Layout>
std::optional<Layout> if_found(const Context& context, const Found<Layout>& found) {
  if (!found) reported(context, Operation::get_equal, found.error());
  return unless_failed(found);
}

}  // namespace vermalia::transfer
