#include "host/files/root_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "fields/text.h"
#include "host/files/walk.h"

namespace qort {
namespace {

constexpr mode_t kReadAndWrite = 0666;
// Nothing waits for the other end of a FIFO while the walk finds out what it has opened.
constexpr int kLastNameFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Makes the folder at the last name, and with `make_missing` those on the way.
std::optional<Refusal> make_last_folder(Walk& walk, bool make_missing) {
  while (walk.to_last_name(make_missing)) {
    if (mkdirat(walk.folder(), walk.last_name(), ACCESSPERMS) == 0) return std::nullopt;
    if (errno != EEXIST) {
      walk.fail(errno);
      break;
    }
    const Descriptor found(
        openat(walk.folder(), walk.last_name(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (walk.accepts(found, O_PATH, S_IFDIR)) return std::nullopt;
  }
  return walk.refusal();
}

}  // namespace

std::string Refusal::reason() const {
  return is_unfit() ? file + unfit : vermalia::concat(file, ": ", std::strerror(error));
}

RootFolder::RootFolder(std::filesystem::path path)
    : path_(std::move(path)), folder_(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

Opened RootFolder::open_file(std::string_view place, int flags) const {
  Walk walk(*this, place);
  return open(walk, flags, S_IFREG);
}

Opened RootFolder::open_file_without_links(std::string_view place, int flags) const {
  Walk walk(*this, place, Walk::Rule::no_links);
  return open(walk, flags, S_IFREG);
}

Opened RootFolder::open_folder(std::string_view place) const {
  Walk walk(*this, place);
  return open(walk, O_RDONLY | O_DIRECTORY, S_IFDIR);
}

// The status flags are set anew, without O_NONBLOCK; fcntl(2) leaves the others as they are.
Opened RootFolder::open(Walk& walk, int flags, mode_t kind) {
  while (walk.to_last_name()) {
    Descriptor found(openat(walk.folder(), walk.last_name(), (flags & ~O_TRUNC) | kLastNameFlags,
                            kReadAndWrite));
    if (!walk.accepts(found, flags, kind)) continue;
    const bool is_set = (flags & O_PATH) != 0 || fcntl(found.number(), F_SETFL, flags) == 0;
    if (is_set && ((flags & O_TRUNC) == 0 || found.resize(0))) return {std::move(found), {}};
    walk.fail(errno);
    break;
  }
  return {{}, walk.refusal()};
}

std::optional<Refusal> RootFolder::make_folder(std::string_view place) const {
  Walk walk(*this, place);
  return make_last_folder(walk, false);
}

std::optional<Refusal> RootFolder::make_folders(std::string_view place) const {
  Walk walk(*this, place);
  return make_last_folder(walk, true);
}

std::optional<Refusal> RootFolder::remove(std::string_view place) const {
  Walk walk(*this, place);
  if (!walk.to_last_name()) return walk.refusal();
  if (unlinkat(walk.folder(), walk.last_name(), 0) == 0) return std::nullopt;
  walk.fail(errno);
  return walk.refusal();
}

std::optional<Refusal> RootFolder::rename(std::string_view place,
                                          const std::string& new_name) const {
  Walk walk(*this, place);
  if (!walk.to_last_name()) return walk.refusal();
  if (renameat(walk.folder(), walk.last_name(), walk.folder(), new_name.c_str()) == 0) {
    return std::nullopt;
  }
  walk.fail(errno);
  return walk.refusal();
}

Opened RootFolder::vouch_for_program(std::string_view place) const {
  Walk walk(*this, place, Walk::Rule::program);
  return open(walk, O_PATH, S_IFREG);
}

}  // namespace qort
