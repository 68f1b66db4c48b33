/*
 * Supplies an empty program list, so it offers no names.
 */
#include "entry/programs.h"

namespace vermalia {

std::span<const ProgramEntry> library_programs() { return {}; }

}  // namespace vermalia
