// A transfer has no result for its caller, so the error reporter must hear of every failure.
// Each of these reports one, unless a table program of the module has done so already.
#pragma once

#include <optional>

#include "frame/context.h"
#include "frame/result.h"
#include "suite/lookup.h"

namespace vermalia::transfer {

Failure reported(const Context& context, Operation operation, Failure failure);

// Anything but "done" is a failure.
Result<> required(const Context& context, Operation operation, const Reply& reply);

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
