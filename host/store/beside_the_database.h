// The files that the host keeps beside a database, whose names are the database's and a suffix.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/descriptor.h"

namespace qort {

// Where a database lies.
struct DatabasePlace {
  // As its user names it. The host's own files beside it are named after this.
  std::filesystem::path path;
  // The database itself, by a path without links. SQLite's own files lie beside this.
  std::filesystem::path link_free;
  // What it is, as found through that path without following a link.
  struct stat facts;
};

// Opens such a file with `flags` of open(2), making it first if need be. Every user of the
// database must be able to use it, so it is made with the database's permission bits, whatever
// the umask, and its group, and, when root makes it, its owner. It appears whole, holding
// `contents`: nobody ever opens it half made. With O_EXCL, a file that is there already is not
// opened, and `errno` is EEXIST, as the system has it for O_CREAT with O_EXCL. Any user of the
// database may have put something in its place, so it follows no link, and what
// `open_unless_planted` refuses is refused, and `refusal` says why. When the open fails otherwise,
// the descriptor is not open and `errno` says why.
Descriptor open_beside(const DatabasePlace& database, std::string_view suffix, int flags,
                       std::string& refusal, std::string_view contents = {});

// Gives the file without a name that `made` is open on the name `file`, unless someone else has
// been first: what bears the name then counts, unless `is_exclusive`. False when neither, and
// `errno` says why.
bool give_name(const Descriptor& made, const std::filesystem::path& file,
               bool is_exclusive = false);

// The database at `link_free`, which its user names `path`, as found there without following a
// link. Nothing when it is not found so, and then `refusal` says why, or else `errno` does.
std::optional<DatabasePlace> find_database(const std::filesystem::path& path,
                                           const std::filesystem::path& link_free,
                                           std::string& refusal);

}  // namespace qort
