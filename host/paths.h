// The one mapping from the suite's paths to places under the root folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qort {

// Where a path without a drive, or without a leading "\", starts from.
constexpr std::string_view kCurrentDrive = "drives/c";
constexpr std::string_view kCurrentFolder = "drives/c/qort";

// The place of a blank-padded suite path, relative to the root and in lower case:
//
//   C:\QORT\A.DAT       drives/c/qort/a.dat
//   \\SRV\D\DATA\A.DAT  shares/srv/d/data/a.dat
//   A.BAT               drives/c/qort/a.bat
//
// Nothing for a blank path, and for one that holds "..", a control byte or a stray ":".
std::optional<std::string> map_path(std::string_view suite_path);

// The suite path of the record-manager file of a tag, or of another module's table program.
std::string data_file_path(std::string_view name);

}  // namespace qort
