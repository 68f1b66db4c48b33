// An open file of the operating system, closed with its owner and never passed to a child process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fields/text.h"

namespace qort {

// Enough about a file to tell that it has been changed or replaced.
struct FileVersion {
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;

  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The name in /proc of this process's open file `number`, through which any process may reach the
// file: to give a file without a name its name, or to change the mode of a file opened as a path.
std::string proc_path(int number);
// Where the system finds the file or folder that `number` is open on: a path without links.
// Nothing when it cannot tell.
std::optional<std::filesystem::path> place_of(int number);

// Every operation answers whether it was done in full. On a file that is not open, none is.
class Descriptor {
 public:
  Descriptor() = default;
  // `flags` are those of open(2). When it fails, `errno` says why.
  Descriptor(const std::filesystem::path& path, int flags);
  // Takes over an open file.
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor() { close(); }

  explicit operator bool() const { return number_ >= 0; }
  // For a call of the system that takes it.
  int number() const { return number_; }
  // Gives up the open file, which the caller then closes.
  int release() { return std::exchange(number_, -1); }

  bool read_at(uint64_t offset, vermalia::Bytes bytes) const;
  bool write_at(uint64_t offset, std::string_view bytes) const;
  // Adds all of `bytes` to the end or none of them, whoever else is adding to the file.
  // In a file of fixed-length records, it writes over the part of one that a killed writer left.
  bool append(std::string_view bytes, size_t record_length = 1) const;
  bool resize(uint64_t size) const;
  bool change_mode(mode_t mode) const;
  // As an owner, leaves the file's as it is.
  static constexpr uid_t kSameOwner = static_cast<uid_t>(-1);
  bool change_owner(uid_t owner, gid_t group) const;
  // Makes the disk hold the first `size` bytes, as they are or as zeros, so that a later write to
  // them needs no more room, unless the file system copies what it writes.
  bool reserve(uint64_t size) const;
  // The first `size` bytes, shared with every process that maps them; null when that fails.
  void* map(size_t size) const;
  bool sync() const;
  bool close();

  // Nothing unless it is a regular file.
  std::optional<FileVersion> version() const;

  // Neither waits. The lock lasts until it is given up, the file is closed or its process dies.
  bool lock_shared() const;
  bool lock_exclusive() const;
  void unlock() const;

 private:
  int number_ = -1;
};

}  // namespace qort
