#pragma once

#include <span>

#include "frame/program.h"

namespace vermalia {

// Every program of the library.
std::span<const ProgramEntry> library_programs();

}  // namespace vermalia
