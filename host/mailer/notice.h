// A notice as the mailer is asked to send it, and as a mail message.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qort {

struct Notice {
  std::string server;     // -s
  std::string recipient;  // -t
  std::string sender;     // -f
  std::string subject;    // -a
  std::string body;       // -b
};

// Values lose their outer blanks. The options -h and -c are accepted and change nothing. Nothing
// for any other option, and when the server or an address is empty or holds a control byte.
std::optional<Notice> parse_options(std::span<const char* const> options);

// The whole message, with CR LF line ends. Subject and body may hold any bytes: they are encoded,
// and declared as ISO-8859-1, in which every byte is a character.
std::string compose_message(const Notice& notice, std::time_t now);

}  // namespace qort
