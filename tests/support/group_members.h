// The system users who share an installation through group 3000, whose processes only root may
// start: root, a member who plants files and swaps folders where another's host is at work, and a
// teller.
#pragma once

#include <sys/types.h>

#include "support/child_processes.h"

namespace vermalia::testing {

inline constexpr gid_t kStaff = 3000;
inline const SystemUser kRoot{0, {}};
inline const SystemUser kPlanter{2001, {kStaff}};
inline const SystemUser kTeller{2002, {kStaff}};

}  // namespace vermalia::testing
