// The root folder of an installation, and the one way to what lies beneath it.
//
// Several system users may share a root, so each of them may write its folders, and anything
// beneath it may have been put there by another. So the way to a place is walked one name at a
// time, and what each step opens is what it judges: a symbolic link is followed only when root or
// this process's effective user owns it and it has one name, only a regular file is opened as a
// file, nothing waits on a FIFO, and a file that is opened for writing has one link. A link of
// anyone else's, or a second name that anyone gave a trusted one, could lead this process to any
// file that it may use, even when the one who laid it may not.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/descriptor.h"

namespace qort {

class Walk;

// Why nothing was done at a place beneath the root.
struct Refusal {
  int error = 0;      // as errno gives it, or 0 when what lies there was found unfit
  std::string file;   // the path at which it was refused, as the system finds it
  std::string unfit;  // then what the file was found to be, as " is a link owned by user 2001"

  // Names the file and why, as "/srv/qort/logs is a link owned by user 2001".
  std::string reason() const;

  // Whether there is nothing at the place, or no folder on the way to it.
  bool is_absence() const { return error == ENOENT || error == ENOTDIR; }
  // Whether something lies there, but not what may be used.
  bool is_unfit() const { return error == 0; }
};

// A file or folder opened beneath the root, or why not.
struct Opened {
  Descriptor file;
  Refusal refusal;  // when it is not open

  explicit operator bool() const { return static_cast<bool>(file); }
};

// A place is a path relative to the root, whose names are parted by "/", as map_path gives it.
// Whatever the folders above the root, they are their owner's affair.
//
// A root that its group may write is shared with the group, whose members each make files there
// that the others then use. So whatever this process makes beneath it, a file or a folder, is given
// the group's read and write, and a folder the group's search too, whatever the umask, before it
// bears its name: whoever makes or opens it at that moment may use it. A file or a folder that
// this process finds is left as it is, and so is everything in a root of one user.
class RootFolder {
 public:
  // Opens the folder itself, wherever the links to it lead. Not open when it cannot be.
  explicit RootFolder(std::filesystem::path path);

  explicit operator bool() const { return static_cast<bool>(folder_); }
  const std::filesystem::path& path() const { return path_; }
  // The path as the system reads it, from "/" and without "." or repeated slashes, as when the
  // folder was opened. Empty when the system cannot tell.
  const std::filesystem::path& plain_path() const { return plain_path_; }
  // For a call of the system that takes a folder.
  int number() const { return folder_.number(); }
  // Whether its group could write it when it was opened: see the class.
  bool is_shared() const { return is_shared_; }

  // The regular file at `place`, with `flags` of open(2); O_TRUNC empties it only once it has
  // passed. With O_PATH it is only found; with O_TMPFILE, `place` is the folder of a file without
  // a name.
  Opened open_file(std::string_view place, int flags) const;
  // The same, following no link on the way or at the file, whoever owns it.
  Opened open_file_without_links(std::string_view place, int flags) const;
  // The folder at `place`, for reading; "" is the root itself.
  Opened open_folder(std::string_view place) const;

  // Each gives nothing when it is done. A folder that is already there, or that a trusted link
  // leads to, counts as made.
  std::optional<Refusal> make_folder(std::string_view place) const;
  // Makes the folders on the way too.
  std::optional<Refusal> make_folders(std::string_view place) const;
  // Removes what stands at `place` itself, even a link, but never a folder.
  std::optional<Refusal> remove(std::string_view place) const;
  // Gives what stands at `place` the name `new_name` in the same folder.
  std::optional<Refusal> rename(std::string_view place, const std::string& new_name) const;

  // The regular file at `place`, found with O_PATH, when only root or this process's user could
  // have put it there, or could change it: it, each link and each folder from the root down to it
  // belong to one of them, and no one else may write the file or a folder. A folder that others
  // may write passes when its sticky bit keeps them from renaming or removing what they do not
  // own. The walk that judges is the one that opens, so what is open is what passed.
  Opened vouch_for_program(std::string_view place) const;

  // In a shared root, gives the group what this process has just made, which `made` is open on,
  // even as a path. False when the system refuses, and `errno` says why.
  bool share_made(const Descriptor& made) const;
  // Makes the folder `name` in `folder`. In a shared root it is made under a passing name, and
  // the folder found there is given the group's bits, once it is seen to be the one made: this
  // process's effective user owns it, and it was born no earlier than the clock's last tick before
  // it was made. Anything else is left as it is, and so is every folder where the file system keeps
  // no birth time. Only then does it take its name. False when the folder is not made or the
  // system refuses, and `errno` says why: EEXIST when something stands at the name already, which
  // is then left as it is, and the folder made is removed.
  bool make_folder_in(int folder, const char* name) const;

 private:
  Opened open(Walk& walk, int flags, mode_t kind) const;
  // The last name opened with `flags`; `is_made` says whether this process made the file.
  Descriptor open_last_name(const Walk& walk, int flags, bool& is_made) const;

  std::filesystem::path path_;
  Descriptor folder_;
  std::filesystem::path plain_path_;
  bool is_shared_;  // whether its group could write it when it was opened
};

}  // namespace qort
