// The lines of the register of cash operations.
#pragma once

#include <array>
#include <string_view>

#include "reports/report_period.h"

namespace vermalia::reports {

constexpr std::string_view kRegisterName = "OVRMT02";

using RegisterLine = Record<122>;

// How far the paper moves before a line is printed.
enum class Advance { one_line = 1, two_lines = 2, new_page = 99 };

struct PrintedLine {
  RegisterLine text;
  Advance advance;
};

// How many lines of paper the heading takes.
constexpr int kHeadingHeight = 8;

std::array<PrintedLine, 6> heading_lines(const CommonArea& common, const Period& period,
                                         int64_t page);

// A figure too large for its column fills it with "*". No sign is shown.
PrintedLine detail_line(const RegistrationRecord& registration, std::string_view currency_name);

PrintedLine participant_line(const RegistrationRecord& registration, Role role);

}  // namespace vermalia::reports
