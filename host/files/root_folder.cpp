#include "host/files/root_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "fields/text.h"
#include "host/files/made_file.h"
#include "host/files/walk.h"

namespace qort {
namespace {

constexpr mode_t kReadAndWrite = 0666;
// Nothing waits for the other end of a FIFO while the walk finds out what it has opened.
constexpr int kLastNameFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// How often a file that is missing, and then there when it is made, is looked for again.
constexpr int kMostTries = 100;

bool is_group_writable(const Descriptor& folder) {
  struct stat facts {};
  return folder && fstat(folder.number(), &facts) == 0 && (facts.st_mode & S_IWGRP) != 0;
}

bool makes_a_file(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

// Adds the group's bits that the file of `mode`, which `made` is open on even as a path, lacks.
bool add_groups_bits(const Descriptor& made, mode_t mode) {
  const mode_t groups = S_ISDIR(mode) ? S_IRWXG : S_IRGRP | S_IWGRP;
  if ((mode & groups) == groups) return true;
  const mode_t shared = (mode & ALLPERMS) | groups;
  if (made.change_mode(shared)) return true;
  if (errno != EBADF) return false;
  // A descriptor of a path takes no fchmod(2), but its file in /proc takes chmod(2).
  return chmod(proc_path(made.number()).c_str(), shared) == 0;
}

// A file system stamps the birth of what it makes with the clock as it stood at the last tick, or
// later, which a precise reading taken before may already have passed; a coarse one has not.
timespec last_tick() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

// Whether `found`, open on a folder, is one that this process's user made at `since` or later, and
// then its mode. Where the file system keeps no birth time, nothing tells, and it is not.
bool is_made_since(const Descriptor& found, const timespec& since, mode_t& mode) {
  struct statx facts {};
  if (statx(found.number(), "", AT_EMPTY_PATH, STATX_UID | STATX_MODE | STATX_BTIME, &facts) != 0 ||
      (facts.stx_mask & STATX_BTIME) == 0 || facts.stx_uid != geteuid()) {
    return false;
  }
  mode = facts.stx_mode;
  const statx_timestamp& born = facts.stx_btime;
  return born.tv_sec > since.tv_sec ||
         (born.tv_sec == since.tv_sec && born.tv_nsec >= since.tv_nsec);
}

// Makes the folder at the last name, and with `make_missing` those on the way.
std::optional<Refusal> make_last_folder(const RootFolder& root, Walk& walk, bool make_missing) {
  while (walk.to_last_name(make_missing)) {
    if (root.make_folder_in(walk.folder(), walk.last_name())) return std::nullopt;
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

// A relative path is taken from the current folder of the moment, as the open takes it. Where ".."
// follows a link, it leads where the link's target does, which only the system knows: the path is
// then the one that the system gives the open folder.
std::filesystem::path plain(const std::filesystem::path& path, const Descriptor& folder) {
  if (std::ranges::none_of(path, [](const auto& name) { return name == ".."; })) {
    std::error_code unknown;
    return std::filesystem::absolute(path, unknown).lexically_normal();
  }
  return place_of(folder.number()).value_or(std::filesystem::path());
}

}  // namespace

std::string Refusal::reason() const {
  return is_unfit() ? file + unfit : vermalia::concat(file, ": ", std::strerror(error));
}

RootFolder::RootFolder(std::filesystem::path path)
    : path_(std::move(path)),
      folder_(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
      plain_path_(plain(path_, folder_)),
      is_shared_(is_group_writable(folder_)) {}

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
Opened RootFolder::open(Walk& walk, int flags, mode_t kind) const {
  while (walk.to_last_name()) {
    bool is_made = false;
    Descriptor found = open_last_name(walk, flags, is_made);
    if (!walk.accepts(found, flags, kind)) continue;
    const bool is_set = (flags & O_PATH) != 0 || fcntl(found.number(), F_SETFL, flags) == 0;
    if (is_set && (!is_made || share_made(found)) && ((flags & O_TRUNC) == 0 || found.resize(0))) {
      return {std::move(found), {}};
    }
    walk.fail(errno);
    break;
  }
  return {{}, walk.refusal()};
}

// Only in a shared root is a file that this process makes told from one that it finds, with an
// open that makes none and then the making of a whole new file, which bears the group's bits from
// the moment that it bears its name: so whoever opens it at that moment may write it.
Descriptor RootFolder::open_last_name(const Walk& walk, int flags, bool& is_made) const {
  const auto open_with = [&](int with) {
    return Descriptor(
        openat(walk.folder(), walk.last_name(), with | kLastNameFlags, kReadAndWrite));
  };
  flags &= ~O_TRUNC;
  if (!is_shared_ || !makes_a_file(flags)) return open_with(flags);
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    Descriptor made = open_with(flags);
    is_made = static_cast<bool>(made);
    return made;
  }
  const auto make_whole = [&] {
    return make_whole_file(walk.folder(), walk.last_name(), flags | kLastNameFlags,
                           [this](const Descriptor& made) { return share_made(made); });
  };
  if ((flags & O_EXCL) != 0) return make_whole();
  for (int tries = 0; tries < kMostTries; ++tries) {
    Descriptor found = open_with(flags & ~O_CREAT);
    if (found || errno != ENOENT) return found;
    Descriptor made = make_whole();
    if (made || errno != EEXIST) return made;
  }
  return {};
}

std::optional<Refusal> RootFolder::make_folder(std::string_view place) const {
  Walk walk(*this, place);
  return make_last_folder(*this, walk, false);
}

std::optional<Refusal> RootFolder::make_folders(std::string_view place) const {
  Walk walk(*this, place);
  return make_last_folder(*this, walk, true);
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

bool RootFolder::share_made(const Descriptor& made) const {
  if (!is_shared_) return true;
  struct stat facts {};
  if (fstat(made.number(), &facts) != 0) return false;
  // Only what this process's user owns is this process's to change.
  return facts.st_uid != geteuid() || add_groups_bits(made, facts.st_mode);
}

// A folder is made under a passing name and found again by it, where a member who may write
// `folder` could have put another one of this user's in the meantime. Its birth tells the two
// apart, as its emptiness would not: another process of this user may already have made something
// in the one made here. Only once it has the group's bits does it take its own name, so that
// another member who makes or enters it at that moment may write it.
bool RootFolder::make_folder_in(int folder, const char* name) const {
  if (!is_shared_) return mkdirat(folder, name, ACCESSPERMS) == 0;
  // Where a folder is made at most once, as those of qort_open are, it is nearly always there: in a
  // folder that this process may not write, that is no refusal.
  struct stat there {};
  if (fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  const timespec before = last_tick();
  const auto passing = take_passing_name(
      name, [&](const char* drawn) { return mkdirat(folder, drawn, ACCESSPERMS) == 0; });
  if (!passing) return false;
  const Descriptor found(
      openat(folder, passing->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  mode_t mode = 0;
  const bool is_ready =
      !found || !is_made_since(found, before, mode) || add_groups_bits(found, mode);
  if (is_ready && renameat2(folder, passing->c_str(), folder, name, RENAME_NOREPLACE) == 0) {
    return true;
  }
  const int error = errno;
  unlinkat(folder, passing->c_str(), AT_REMOVEDIR);
  errno = error;
  return false;
}

}  // namespace qort
