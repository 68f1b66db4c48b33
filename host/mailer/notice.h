// A notice as the mailer is asked to send it, and as a mail message.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/mailer/address.h"

namespace qort {

struct Notice {
  std::string server;   // -s
  Address recipient;    // -t
  Address sender;       // -f
  std::string subject;  // -a
  std::string body;     // -b
};

// Values lose their outer blanks. The options -h and -c are accepted and change nothing. Nothing,
// and the reason in `problem`, for any other option, for a server that is empty or holds a control
// byte, and for a recipient or a sender that is not one address.
std::optional<Notice> parse_options(std::span<const char* const> options, std::string& problem);

// The whole message, with CR LF line ends. Subject, body and display names may hold any bytes:
// they are encoded, and declared as ISO-8859-1, in which every byte is a character.
std::string compose_message(const Notice& notice, std::time_t now);

}  // namespace qort
