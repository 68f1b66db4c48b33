#pragma once

#include "frame/program.h"

namespace vermalia::reports {

// `OVRMT02A`: prints the register of a period's cash operations, page by page, into a text file and
// into the suite's print spool.
ProgramEntry cash_register_program();

// `OVRMT02`: the same program, state and all.
ProgramEntry cash_register_alias();

}  // namespace vermalia::reports
