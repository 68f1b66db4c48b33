// No result tells a caller that storing or transferring a registration has failed, so the error
// reporter must hear of it. These report a failure, unless a table program of the module has.
#pragma once

#include "frame/context.h"
#include "frame/result.h"

namespace vermalia {

Failure reported(const Context& context, Operation operation, Failure failure);

// Anything but "done" is a failure.
Result<> required(const Context& context, Operation operation, const Reply& reply);

}  // namespace vermalia
