/*
 * Maps suite paths to relative places by folding case and slashes, replacing the origin with a
 * folder, and appending the remaining names one by one.
 */
#include "host/paths.h"

#include "fields/text.h"

namespace qort {
namespace {

using namespace vermalia;

// Takes the server prefix or the drive off `path`, and gives the folder that the rest starts from.
std::string take_origin(std::string_view& path) {
  // The slashes stay in `path`; map_path skips the empty names they produce.
  if (path.starts_with("//")) return "shares";
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
    std::string drive = concat("drives/", path[0]);
    path.remove_prefix(2);
    return drive;
  }
  return std::string(path.starts_with('/') ? kCurrentDrive : kCurrentFolder);
}

}  // namespace

std::optional<std::string> map_path(std::string_view suite_path) {
  std::string folded = lower_case(trim_right(suite_path));
  if (folded.empty() || has_control_or(folded)) return std::nullopt;
  std::ranges::replace(folded, '\\', '/');

  std::string_view rest = folded;
  std::string place = take_origin(rest);
  while (!rest.empty()) {
    const std::string_view name = rest.substr(0, rest.find('/'));
    // The last name has no slash after it, so the length is capped at what is left.
    rest.remove_prefix(std::min(name.size() + 1, rest.size()));
    // A drive's own colon is already gone here: "c:/a" passes, "c:/a:b" does not.
    if (name == ".." || name.find(':') != std::string_view::npos) return std::nullopt;
    if (name.empty() || name == ".") continue;
    place += '/';
    place += name;
  }
  return place;
}

std::string data_file_path(std::string_view name) {
  return concat(R"(C:\QORT\DATOS\)", name, ".DAT");
}

}  // namespace qort
