#include "host/store/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/files/made_file.h"
#include "host/files/root_folder.h"
#include "host/files/walk.h"

namespace qort {
namespace {

namespace fs = std::filesystem;

// The folder of `file`, where the walk to it starts.
RootFolder folder_of(const fs::path& file) {
  return RootFolder(file.has_parent_path() ? file.parent_path() : ".");
}

// The refusal's reason, or else its error in `errno`.
void tell(const Refusal& refusal, std::string& reason) {
  if (refusal.is_unfit()) reason = refusal.reason();
  errno = refusal.error;
}

// Gives a new file `contents`, and the database's permission bits and group, and, when root makes
// it, its owner, so that whoever may use the database may use the file. As SQLite does for the log
// and the index, this is done as far as the system allows: a file that it refuses them still serves
// its maker.
bool fill(const struct stat& database, const Descriptor& file, std::string_view contents) {
  file.change_mode(database.st_mode & 0777);
  file.change_owner(geteuid() == 0 ? database.st_uid : Descriptor::kSameOwner, database.st_gid);
  return file.write_at(0, contents);
}

// Whether the file has its name once it was `made` or not: whoever was first, unless
// `is_exclusive`, when only a file that this call named counts.
bool is_named(bool made, bool is_exclusive) { return made || (!is_exclusive && errno == EEXIST); }

// Made whole and then given its own name, unless someone else has been first: a maker that is
// killed in between leaves nothing, or only a file under a passing name, which nobody opens.
bool make(const struct stat& database, const fs::path& file, std::string_view contents,
          bool is_exclusive) {
  const Descriptor folder(file.has_parent_path() ? file.parent_path() : ".", O_PATH | O_DIRECTORY);
  const Descriptor made = folder ? make_whole_file(folder.number(), file.filename().c_str(), O_RDWR,
                                                   [&](const Descriptor& whole) {
                                                     return fill(database, whole, contents);
                                                   })
                                 : Descriptor();
  return is_named(static_cast<bool>(made), is_exclusive);
}

}  // namespace

std::optional<fs::path> link_free_path(const fs::path& file, std::string& refusal) {
  const RootFolder folder = folder_of(file);
  if (!folder) {
    refusal = vermalia::concat(folder.path().string(), ": ", std::strerror(errno));
    return std::nullopt;
  }
  const std::string name = file.filename();  // the walk keeps a view of it
  Walk walk(folder, name);
  while (walk.to_last_name()) {
    const Descriptor found(
        openat(walk.folder(), walk.last_name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!found && errno == ENOENT) {
      const auto place = place_of(walk.folder());
      if (place) return *place / walk.last_name();
      walk.fail(ENOENT);
      break;
    }
    // The database is written, so a second name of it is refused as well; and it may be made, so
    // one removed as it is looked at is looked for anew.
    if (walk.accepts(found, O_RDWR | O_CREAT, S_IFREG)) {
      if (auto place = place_of(found.number())) return place;
      walk.fail(ENOENT);
      break;
    }
  }
  refusal = walk.refusal().reason();
  return std::nullopt;
}

std::optional<DatabasePlace> find_database(const fs::path& path, const fs::path& link_free,
                                           std::string& refusal) {
  const Descriptor found = open_store_file(link_free, O_PATH, refusal);
  DatabasePlace place{path, link_free, {}};
  if (!found || fstat(found.number(), &place.facts) != 0) return std::nullopt;
  return place;
}

Descriptor open_store_file(const fs::path& file, int flags, std::string& refusal) {
  const RootFolder folder = folder_of(file);
  if (!folder) return {};
  Opened opened = folder.open_file_without_links(file.filename().string(), flags);
  if (!opened) tell(opened.refusal, refusal);
  return std::move(opened.file);
}

Descriptor open_or_make(const fs::path& file, int flags, std::string& refusal,
                        const std::function<bool(bool is_exclusive)>& make) {
  const bool may_make = (flags & O_CREAT) != 0;
  const bool is_exclusive = may_make && (flags & O_EXCL) != 0;
  flags &= ~(O_CREAT | O_EXCL);
  if (!is_exclusive) {
    Descriptor opened = open_store_file(file, flags, refusal);
    if (opened || !refusal.empty() || errno != ENOENT || !may_make) return opened;
  }
  if (!make(is_exclusive)) return {};
  return open_store_file(file, flags, refusal);
}

Descriptor open_beside(const DatabasePlace& database, std::string_view suffix, int flags,
                       std::string& refusal, std::string_view contents) {
  const std::string file = vermalia::concat(database.path.string(), suffix);
  return open_or_make(file, flags | O_CREAT, refusal, [&](bool is_exclusive) {
    return make(database.facts, file, contents, is_exclusive);
  });
}

bool give_name(const Descriptor& made, const fs::path& file, bool is_exclusive) {
  return is_named(qort::give_name(made, AT_FDCWD, file.c_str()), is_exclusive);
}

}  // namespace qort
