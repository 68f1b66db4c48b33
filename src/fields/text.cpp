/*
 * Cuts, pads, folds and cleans single-byte text, changing the caller's bytes in place where it
 * takes `Bytes` and returning a new string otherwise.
 */
#include "fields/text.h"

namespace vermalia {
namespace {

constexpr char kCaseDistance = 'a' - 'A';

}  // namespace

// Only one of the two steps has an effect: at width 4, "ABCDE" is cut to "ABCD" and "AB" gains two
// blanks.
std::string padded(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

void make_upper_case(Bytes text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c -= kCaseDistance;
  }
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  make_upper_case(upper);
  return upper;
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += kCaseDistance;
  }
  return lower;
}

bool has_control_or(std::string_view text, std::string_view characters) {
  return std::ranges::any_of(text, is_control) ||
         text.find_first_of(characters) != std::string_view::npos;
}

// With no `characters` the loop does nothing, and only control bytes are replaced.
void replace_control_or(Bytes text, std::string_view characters, char substitute) {
  std::ranges::replace_if(text, is_control, substitute);
  for (const char c : characters) std::ranges::replace(text, c, substitute);
}

}  // namespace vermalia
