/*
 * Wraps the number of one open file and the system calls on it. Reads and writes name their own
 * offset and go on until the whole range is done, so a file that ends too early fails the read.
 * The locks are `flock` locks, which bind only programs that ask for them.
 */
#include "host/files/descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

namespace qort {
namespace {

constexpr mode_t kReadAndWrite = 0666;

// Repeats `transfer`, which is told how many bytes are done, until all `size` of them are.
template <class Transfer>
bool transfer_all(size_t size, const Transfer& transfer) {
  for (size_t done = 0; done < size;) {
    const ssize_t count = transfer(done);
    // A signal may interrupt a call before it moves anything, so that call is repeated. A count of
    // 0, as at the end of the file, fails, since repeating it could go on forever.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::string proc_path(int number) { return "/proc/self/fd/" + std::to_string(number); }

std::optional<std::filesystem::path> place_of(int number) {
  std::array<char, PATH_MAX> place{};
  const ssize_t size = readlink(proc_path(number).c_str(), place.data(), place.size());
  // readlink cuts a long path without reporting it, so a full buffer counts as a failure.
  if (size <= 0 || static_cast<size_t>(size) == place.size()) return std::nullopt;
  return std::filesystem::path(std::string_view(place.data(), size));
}

Descriptor::Descriptor(const std::filesystem::path& path, int flags)
    : number_(::open(path.c_str(), flags | O_CLOEXEC, kReadAndWrite)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  std::swap(number_, other.number_);
  other.close();
  return *this;
}

bool Descriptor::read_at(uint64_t offset, vermalia::Bytes bytes) const {
  return transfer_all(bytes.size(), [&](size_t done) {
    return pread(number_, &bytes[done], bytes.size() - done, static_cast<off_t>(offset + done));
  });
}

bool Descriptor::write_at(uint64_t offset, std::string_view bytes) const {
  return transfer_all(bytes.size(), [&](size_t done) {
    return pwrite(number_, &bytes[done], bytes.size() - done, static_cast<off_t>(offset + done));
  });
}

bool Descriptor::append(std::string_view bytes, size_t record_length) const {
  while (flock(number_, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  off_t end = lseek(number_, 0, SEEK_END);
  // A writer killed midway can leave part of a record. With records of 100 bytes and 250 bytes in
  // the file, writing starts at 200, over the remains.
  if (end > 0) end -= end % static_cast<off_t>(record_length);
  const bool written = end >= 0 && write_at(end, bytes);
  if (!written && end >= 0) resize(end);
  unlock();
  return written;
}

bool Descriptor::resize(uint64_t size) const {
  return ftruncate(number_, static_cast<off_t>(size)) == 0;
}

bool Descriptor::change_mode(mode_t mode) const { return fchmod(number_, mode) == 0; }

bool Descriptor::change_owner(uid_t owner, gid_t group) const {
  return fchown(number_, owner, group) == 0;
}

bool Descriptor::reserve(uint64_t size) const {
  const int error = posix_fallocate(number_, 0, static_cast<off_t>(size));
  // posix_fallocate returns its error instead of setting `errno`, so it is copied for callers that
  // look there.
  if (error != 0) errno = error;
  return error == 0;
}

// The file must already be `size` bytes long: touching a mapped page that lies wholly past its end
// raises a signal.
void* Descriptor::map(size_t size) const {
  void* const mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, number_, 0);
  return mapping == MAP_FAILED ? nullptr : mapping;
}

bool Descriptor::sync() const { return fsync(number_) == 0; }

// The number is forgotten whatever the result, so a second close fails instead of closing another
// file that has since been given the same number.
bool Descriptor::close() { return number_ >= 0 && ::close(std::exchange(number_, -1)) == 0; }

std::optional<FileVersion> Descriptor::version() const {
  struct stat facts {};
  if (fstat(number_, &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
  return FileVersion{facts.st_ino, static_cast<uint64_t>(facts.st_size), facts.st_mtim.tv_sec,
                     facts.st_mtim.tv_nsec};
}

bool Descriptor::lock_shared() const { return flock(number_, LOCK_SH | LOCK_NB) == 0; }

bool Descriptor::lock_exclusive() const { return flock(number_, LOCK_EX | LOCK_NB) == 0; }

void Descriptor::unlock() const { flock(number_, LOCK_UN); }

}  // namespace qort
