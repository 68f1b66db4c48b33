// The two ways a message leaves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/mailer/notice.h"

namespace qort {

// As the next numbered .eml file in the folder "outbox" of the current folder, synced with its
// folder. Gives the file's path, or nothing and what went wrong in `problem`.
std::optional<std::filesystem::path> put_in_outbox(std::string_view message, std::string& problem);

// To the notice's server: a host name or an address, with a port after ":" if it is not 25.
// Nothing once the server has taken the message, otherwise what went wrong, with the server's own
// reply where it gave one.
std::optional<std::string> send_by_smtp(const Notice& notice, std::string_view message);

}  // namespace qort
