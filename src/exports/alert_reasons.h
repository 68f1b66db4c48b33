// Why an operation is unusual, in words.
#pragma once

#include <string>

#include "tables/alert_records.h"

namespace vermalia::exports {

// One reason for each check that found something. Empty when none did.
std::string reasons_of(const AlertRecord& alert);

}  // namespace vermalia::exports
