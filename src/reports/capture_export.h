// The exports of a period's cash operations to the authority's capture system. Each writes an
// operations file and a participants file, and hands their names back. After a failure there are
// no files under those names.
#pragma once

#include "frame/program.h"

namespace vermalia::reports {

// `OVRMT28A`: every registration.
ProgramEntry full_capture_export_program();

// `OVRMT51A`: only the registrations that a customer's thresholds ask for.
ProgramEntry selective_capture_export_program();

}  // namespace vermalia::reports
