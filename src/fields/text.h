// Fixed-width, single-byte, blank-padded text.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vermalia {

// Writable bytes that belong to someone else.
using Bytes = std::span<char>;

inline std::string_view as_text(Bytes bytes) { return {bytes.data(), bytes.size()}; }

// Puts `text` at the start of `field`, cut or blank-padded to its width. The two may overlap.
inline void put_text(Bytes field, std::string_view text) {
  const size_t length = std::min(field.size(), text.size());
  if (length > 0) std::memmove(field.data(), text.data(), length);
  std::fill_n(field.data() + length, field.size() - length, ' ');
}

constexpr bool is_all(std::string_view text, char c) {
  return text.find_first_not_of(c) == std::string_view::npos;
}
constexpr bool is_blank(std::string_view text) { return is_all(text, ' '); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

constexpr std::string_view trim_right(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
constexpr std::string_view trim(std::string_view text) {
  return trim_right(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

// Whether a blank-padded field holds exactly `text`.
constexpr bool holds(std::string_view field, std::string_view text) {
  return trim_right(field) == trim_right(text);
}

// `text` cut or blank-padded to `width`.
std::string padded(std::string_view text, size_t width);

// Only the letters A to Z change case: bytes above 127 belong to more than one code page.
void make_upper_case(Bytes text);
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

// Whether `text` holds a control byte or one of `characters`.
bool has_control_or(std::string_view text, std::string_view characters = {});

// Turns the control bytes of `text`, and each of `characters`, into `substitute`.
void replace_control_or(Bytes text, std::string_view characters, char substitute);
inline void blank_controls(Bytes text) { replace_control_or(text, {}, ' '); }

// The texts end to end.
template <class... Texts>
std::string concat(const Texts&... texts) {
  std::string joined;
  ((joined += texts), ...);
  return joined;
}

}  // namespace vermalia
