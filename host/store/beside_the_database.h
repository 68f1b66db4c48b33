// The files that the host keeps beside a database, whose names are the database's and a suffix.
#pragma once

#include <filesystem>
#include <string_view>

#include "host/files/descriptor.h"

namespace qort {

// Opens such a file with `flags` of open(2), making it first if need be. Every user of the
// database must be able to use it, so it is made much as SQLite makes the database's log and
// index: with the database's permission bits, whatever the umask, and its group, and, when root
// makes it, its owner. It appears whole, holding `contents`: nobody ever opens it half made. When
// that fails, the descriptor is not open and `errno` says why.
Descriptor open_beside(const std::filesystem::path& database, std::string_view suffix, int flags,
                       std::string_view contents = {});

}  // namespace qort
