// System calls that answer an error, as where an older kernel, a container's profile or the
// caller's own filter does not know them.
#pragma once

namespace vermalia::testing {

// From now on the system call `number` answers `error` in this process and in every process that it
// starts, which can never undo it: so call it in a child of the test. Answers whether it could.
bool refuse_system_call(long number, int error);

}  // namespace vermalia::testing
