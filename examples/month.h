// March 2026 at a small institution, in the order of its work. Each stretch calls the library as
// the suite's menu would, through the C functions of vermalia.h, and throws when an outcome is
// wrong.
#pragma once

#include "institution.h"

namespace example {

void serve_the_window(Institution& institution);
void watch_the_movements(Institution& institution);
void score_the_customers(Institution& institution);
void report_to_the_authority(Institution& institution);
void print_the_reports(Institution& institution);

}  // namespace example
