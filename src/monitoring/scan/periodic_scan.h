// OVRMR14: looks for unusual operations among a period's movements, and records each as a case.
#pragma once

#include "frame/program.h"

namespace vermalia::scan {

ProgramEntry periodic_scan_program();

}  // namespace vermalia::scan
