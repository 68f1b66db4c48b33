// The authority's capture system takes its two files in two forms. This is all they differ in.
#pragma once

#include <string_view>

#include "reports/report_period.h"
#include "schema/file_layout.h"

namespace vermalia::reports {

struct CaptureForm {
  std::string_view program;
  std::string_view program_tag;
  // Visits the registrations that are reported, in the order in which they are.
  Result<> (*select)(const Context&, const Period&, const RegistrationVisitor&);
  char separator;
  std::string_view operations_extension;
  int template_lines;  // lines of empty fields, ahead of the operations
  Segment occupation;  // the part of a person block that an entry shows as the occupation
};

}  // namespace vermalia::reports
