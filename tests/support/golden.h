// Printed output and report files that a person has read, kept under tests/golden.
#pragma once

#include <string>
#include <string_view>

namespace vermalia::testing {

// The bytes of a golden file, such as "forms/ticket.txt". Throws when there is none.
std::string golden(std::string_view name);

}  // namespace vermalia::testing
