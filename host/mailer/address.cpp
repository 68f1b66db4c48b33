#include "host/mailer/address.h"

#include "fields/text.h"

namespace qort {
namespace {

using namespace vermalia;

constexpr size_t kLongestLocalPart = 64;  // RFC 5321
constexpr size_t kLongestDomain = 253;
constexpr size_t kLongestLabel = 63;

// Each of the parts of `text` between its dots passes `is_part`.
bool are_dotted(std::string_view text, bool (*is_part)(std::string_view)) {
  while (true) {
    const size_t dot = text.find('.');
    if (!is_part(text.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    text.remove_prefix(dot + 1);
  }
}

bool is_atom(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, is_atom_character);
}

// Letters, digits and inner hyphens (RFC 1123).
bool is_label(std::string_view text) {
  const auto is_label_character = [](char c) { return is_letter(c) || is_digit(c) || c == '-'; };
  return !text.empty() && text.size() <= kLongestLabel && !text.starts_with('-') &&
         !text.ends_with('-') && std::ranges::all_of(text, is_label_character);
}

// Readers decode what looks like an encoded word even in an address, where none may stand
// (RFC 2047, section 5), and would then read another address than the envelope's.
bool is_local_part(std::string_view text) {
  return text.size() <= kLongestLocalPart && are_dotted(text, is_atom) &&
         text.find("=?") == std::string_view::npos;
}

// A host name, which may also stand in a URL as it is.
bool is_domain(std::string_view text) {
  return text.size() <= kLongestDomain && are_dotted(text, is_label);
}

bool is_mailbox(std::string_view text) {
  const size_t at = text.rfind('@');
  return at != std::string_view::npos && is_local_part(text.substr(0, at)) &&
         is_domain(text.substr(at + 1));
}

bool is_display_name(std::string_view text) {
  return !text.empty() && !has_control_or(text, "<>@");
}

}  // namespace

bool is_atom_character(char c) {
  return is_letter(c) || is_digit(c) ||
         std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

std::optional<Address> parse_address(std::string_view text) {
  text = trim(text);
  if (text.starts_with('-')) return std::nullopt;
  Address address;
  if (text.ends_with('>')) {
    const size_t open = text.rfind('<');
    if (open == std::string_view::npos) return std::nullopt;
    address.display_name = trim(text.substr(0, open));
    if (!is_display_name(address.display_name)) return std::nullopt;
    text = text.substr(open + 1, text.size() - open - 2);
  }
  if (!is_mailbox(text)) return std::nullopt;
  address.mailbox = text;
  return address;
}

std::string not_one_address(std::string_view field, std::string_view text) {
  std::string message = concat(field, " \"", text,
                               "\" is not one address, such as oc@bank.example or "
                               "Compliance Office <oc@bank.example>");
  blank_controls(message);
  return message;
}

}  // namespace qort
