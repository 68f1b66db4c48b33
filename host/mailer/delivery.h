// The two ways a message leaves. Each gives nothing on success, otherwise what went wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/mailer/notice.h"

namespace qort {

// As the next numbered .eml file in the folder "outbox" of the current folder.
std::optional<std::string> put_in_outbox(std::string_view message);

// To the notice's server: a host name or an address, with a port after ":" if it is not 25.
std::optional<std::string> send_by_smtp(const Notice& notice, std::string_view message);

}  // namespace qort
