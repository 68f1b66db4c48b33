// One mailbox, as a notice names its recipient or its sender. Two forms are taken:
//
//   oc@bank.example
//   Compliance Office <oc@bank.example>
//
// The address is a dot-atom before the "@" and a host name after it, in ASCII, and holds no "=?",
// which readers would decode as the start of an encoded word. The display name may hold any byte
// but a control byte, "<", ">" and "@", so bytes above 127 too: those are Latin-1, as the suite's
// texts are. An "@" there would make a list, or an address that is not the one the mail goes to,
// pass for one mailbox.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qort {

struct Address {
  std::string display_name;  // empty in the first form
  std::string mailbox;       // local@domain

  std::string_view domain() const {
    return std::string_view(mailbox).substr(mailbox.rfind('@') + 1);
  }
};

// RFC 5322's atext: what an atom may hold.
bool is_atom_character(char c);

// Nothing unless `text`, blanks around it aside, is one address in either form, and does not
// begin with "-", as an option would.
std::optional<Address> parse_address(std::string_view text);

// Says that `text`, given as `field`, is not one address. Control bytes are blanked, so that it
// stays one line.
std::string not_one_address(std::string_view field, std::string_view text);

}  // namespace qort
