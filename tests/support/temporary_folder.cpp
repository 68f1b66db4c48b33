/*
 * Makes and removes the folders that tests work in, and reads and writes whole files.
 */
#include "support/temporary_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vermalia::testing {

TemporaryFolder::TemporaryFolder() {
  std::string name = std::filesystem::temp_directory_path() / "vermalia-XXXXXX";
  // `mkdtemp` puts the name it chose over the six X's in place, so `name` is the real path
  // afterwards.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so a folder that cannot be removed stays behind silently.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string contents_of(const std::filesystem::path& file) {
  std::ostringstream contents;
  // A file that did not open yields no characters, which leaves the text empty.
  contents << std::ifstream(file, std::ios::binary).rdbuf();
  return contents.str();
}

void write_file(const std::filesystem::path& file, std::string_view contents) {
  std::ofstream(file, std::ios::binary) << contents;
}

void give(const std::filesystem::path& file, uid_t owner, gid_t group, mode_t mode) {
  // A change of owner takes the set-group-ID bit away, so the permissions come after it.
  chown(file.c_str(), owner, group);
  chmod(file.c_str(), mode);
}

}  // namespace vermalia::testing
