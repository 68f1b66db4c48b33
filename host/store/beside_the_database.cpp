#include "host/store/beside_the_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "fields/text.h"

namespace qort {
namespace {

// Gives a new file the database's permission bits and group, and, when root makes it, its owner,
// so that whoever may use the database may use the file. As SQLite does for the log and the index,
// this is done as far as the system allows: a file that it refuses them still serves its maker.
void share_like(const struct stat& database, const Descriptor& file) {
  file.change_mode(database.st_mode & 0777);
  file.change_owner(geteuid() == 0 ? database.st_uid : Descriptor::kSameOwner, database.st_gid);
}

// Made under a passing name, and then given its own, unless someone else has been first.
bool make(const std::filesystem::path& database, const std::string& file,
          std::string_view contents) {
  struct stat facts {};
  if (stat(database.c_str(), &facts) != 0) return false;
  std::string passing = vermalia::concat(file, "-XXXXXX");
  const Descriptor made(mkostemp(passing.data(), O_CLOEXEC));
  if (!made) return false;
  share_like(facts, made);
  const bool is_made =
      made.write_at(0, contents) && (link(passing.c_str(), file.c_str()) == 0 || errno == EEXIST);
  const int error = errno;
  unlink(passing.c_str());
  errno = error;
  return is_made;
}

}  // namespace

Descriptor open_beside(const std::filesystem::path& database, std::string_view suffix, int flags,
                       std::string_view contents) {
  const std::string file = vermalia::concat(database.string(), suffix);
  Descriptor opened(file, flags);
  if (opened || errno != ENOENT) return opened;
  if (!make(database, file, contents)) return {};
  return {file, flags};
}

}  // namespace qort
