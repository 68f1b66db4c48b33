// Paths in the suite's own form: "C:\qort\...".
#pragma once

#include <string>
#include <string_view>

#include "schema/common_area.h"

namespace vermalia {

constexpr std::string_view kTemporaryFolder = R"(\qort\sistemas\temp\)";

// With the control bytes, these are what can make a part of a file name lead somewhere else.
constexpr std::string_view kPathCharacters = R"(\/:.)";

inline bool can_steer_path(std::string_view name_part) {
  return has_control_or(name_part, kPathCharacters);
}

// The same for a part in the middle of a file name, where a "." leads nowhere.
inline bool can_steer_path_from_within(std::string_view name_part) {
  return has_control_or(name_part, R"(\/:)");
}

// `name_part` with "_" for each character that could lead the path somewhere else.
inline std::string harmless_in_path(std::string_view name_part) {
  std::string harmless(name_part);
  replace_control_or(harmless, kPathCharacters, '_');
  return harmless;
}

inline bool has_usable_drive(const CommonArea& common) {
  return is_letter(common[CommonArea::drive_letter]);
}

// `path`, which starts with "\", on the suite's drive.
inline std::string on_drive(const CommonArea& common, std::string_view path) {
  return concat(common[CommonArea::drive_letter], ':', path);
}

}  // namespace vermalia
