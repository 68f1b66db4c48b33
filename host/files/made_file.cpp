#include "host/files/made_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace qort {
namespace {

constexpr mode_t kReadAndWrite = 0666;
constexpr int kPassingFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// How often a passing name is drawn anew where another bears it.
constexpr int kMostDraws = 100;

int for_writing(int flags) {
  flags &= ~(O_CREAT | O_EXCL | O_TRUNC | O_TMPFILE);
  return (flags & O_ACCMODE) == O_RDONLY ? flags | O_RDWR : flags;
}

// A name beside `name` that nothing bears yet, such as "exportar-Xk3aQ9". It fits where `name`
// does.
std::string passing_name(std::string_view name) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr size_t kDrawn = 6;
  uint64_t drawn = 0;
  if (getrandom(&drawn, sizeof drawn, GRND_NONBLOCK) != sizeof drawn) {
    // Early in the system's start: what differs from one draw to the next is enough.
    static std::atomic<uint64_t> draws{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    drawn = (static_cast<uint64_t>(getpid()) << 40) ^ (++draws << 20) ^ now.tv_nsec;
  }
  std::string passing(name.substr(0, NAME_MAX - kDrawn - 1));
  passing += '-';
  for (size_t letter = 0; letter < kDrawn; ++letter, drawn /= kLetters.size()) {
    passing += kLetters[drawn % kLetters.size()];
  }
  return passing;
}

// Made ready under a passing name, which it then gives up for its own.
Descriptor make_under_passing_name(int folder, const char* name, int flags, const Readying& ready) {
  Descriptor made;
  const auto passing = take_passing_name(name, [&](const char* drawn) {
    made = Descriptor(openat(folder, drawn, flags | kPassingFlags, kReadAndWrite));
    return static_cast<bool>(made);
  });
  if (!passing) return {};
  if (ready(made) && renameat2(folder, passing->c_str(), folder, name, RENAME_NOREPLACE) == 0) {
    return made;
  }
  const int error = errno;
  unlinkat(folder, passing->c_str(), 0);
  errno = error;
  return {};
}

}  // namespace

Descriptor make_whole_file(int folder, const char* name, int flags, const Readying& ready) {
  flags = for_writing(flags);
  Descriptor made(openat(folder, ".", flags | O_TMPFILE | O_CLOEXEC, kReadAndWrite));
  if (!made && (errno == EOPNOTSUPP || errno == EISDIR)) {
    return make_under_passing_name(folder, name, flags, ready);
  }
  if (made && ready(made) && give_name(made, folder, name)) return made;
  return {};
}

bool give_name(const Descriptor& made, int folder, const char* name) {
  // Any process may link its file through /proc; through the descriptor alone, only a privileged
  // one.
  return linkat(AT_FDCWD, proc_path(made.number()).c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

std::optional<std::string> take_passing_name(std::string_view name,
                                             const std::function<bool(const char*)>& make) {
  for (int draws = 0; draws < kMostDraws; ++draws) {
    std::string passing = passing_name(name);
    if (make(passing.c_str())) return passing;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace qort
