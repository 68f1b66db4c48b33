#include "host/store/beside_the_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "fields/text.h"

namespace qort {
namespace {

// Made under a passing name, and then given its own, unless someone else has been first.
bool make(const std::filesystem::path& database, const std::string& file,
          std::string_view contents) {
  struct stat facts {};
  if (stat(database.c_str(), &facts) != 0) return false;
  std::string passing = vermalia::concat(file, "-XXXXXX");
  const int number = mkostemp(passing.data(), O_CLOEXEC);
  const Descriptor made(number);
  if (!made) return false;
  const bool is_made = fchmod(number, facts.st_mode & 0777) == 0 &&
                       (geteuid() != 0 || fchown(number, facts.st_uid, facts.st_gid) == 0) &&
                       made.write_at(0, contents) &&
                       (link(passing.c_str(), file.c_str()) == 0 || errno == EEXIST);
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
