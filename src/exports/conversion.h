// From a fixed-width line to a line of the authority's file.
#pragma once

#include "exports/report_line.h"

namespace vermalia::exports {

// Every column is followed by ";". Whatever bytes the fields hold, the result is one line with the
// format's number of columns. `line` is as long as the format says.
std::string final_line(const ReportFormat& format, std::string_view line);

}  // namespace vermalia::exports
