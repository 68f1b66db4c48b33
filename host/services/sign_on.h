#pragma once

#include <string_view>

#include "schema/common_area.h"

namespace qort {

constexpr std::string_view kIntegrationLogPath = R"(C:\QORT\DATOS\INTEGRA.DAT)";

// Fills the whole common area for the default user. What is not set is blank.
void sign_on_default_user(vermalia::CommonArea& common, vermalia::Date today);

}  // namespace qort
