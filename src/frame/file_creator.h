#pragma once

#include "frame/program.h"

namespace vermalia {

// `OVRMR01`: creates the record-manager file of one of the module's tags, with that tag's keys.
// A tag that it does not know is no failure, and nothing is created.
ProgramEntry file_creator_program();

}  // namespace vermalia
