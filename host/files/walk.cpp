#include "host/files/walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "fields/text.h"

namespace qort {
namespace {

using vermalia::concat;

constexpr int kFolderFlags = O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;
constexpr int kMostLinks = 40;  // as many as the system follows along one path
// How often a written file that changes between two looks at its name is looked at anew, and how
// often a name that is removed or replaced as it is opened is opened anew.
constexpr int kMostLooks = 100;

std::string_view kind_of(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return "a regular file";
    case S_IFDIR:
      return "a folder";
    case S_IFIFO:
      return "a FIFO";
    case S_IFSOCK:
      return "a socket";
    default:
      return "a device";
  }
}

bool is_trusted(uid_t owner) { return owner == 0 || owner == geteuid(); }

bool is_written(int flags) { return (flags & (O_ACCMODE | O_TRUNC)) != O_RDONLY; }

bool is_same_time(const timespec& one, const timespec& other) {
  return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

// A file made without a name, in the folder that the walk ends at.
bool is_nameless(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

}  // namespace

Walk::Walk(const RootFolder& root, std::string_view place, Rule rule)
    : root_(root),
      is_strict_(rule == Rule::program),
      follows_links_(rule != Rule::no_links),
      path_(place) {
  if (is_strict_) vouch_for(root_.number());
}

bool Walk::to_last_name(bool make_missing) {
  while (!refusal_ && next_name()) {
    if (is_at_last_name()) return true;
    if (!enter(make_missing)) return false;
  }
  if (refusal_) return false;
  name_begin_ = name_end_ = path_.size();
  std::strcpy(name_, ".");
  return true;
}

bool Walk::accepts(const Descriptor& found, int flags, mode_t kind) {
  if (!found) {
    const int error = errno;
    // Nothing stands there, or something does where only a new file would do.
    if (error == ENOENT || error == EEXIST) return fail(error);
    look_at_name(error, kind);
    return false;
  }
  struct stat facts {};
  if (fstat(found.number(), &facts) != 0) return fail(errno);
  if (S_ISLNK(facts.st_mode)) {
    follow(found, facts);
    return false;
  }
  if ((facts.st_mode & S_IFMT) != kind) return refuse_kind(facts.st_mode, kind);
  if (is_written(flags) && !is_nameless(flags) && !has_only_its_own_name(facts, flags)) {
    return false;
  }
  return !is_strict_ || vouch_for(facts);
}

// Another name of a written file may lie anywhere, and one given before the open may be taken away
// before a count of the open file's links. So the name is looked at once the file is open, without
// following it: found there, with one link, the file has no other name. But the system counts a
// name off before it takes it away, so a look while this very name is being taken away finds the
// file here with one link. So the name is looked at again once every change of the folder that was
// under way has ended, and nothing may have given or taken a name of the file in between: each such
// change sets the file's change time, and a change of this name sets the folder's too. A write
// sets only the file's, so a file that others keep writing passes by its folder. Where the system
// stamps these times only to its clock's tick, a name given and taken within one tick goes unseen.
bool Walk::has_only_its_own_name(const struct stat& opened, int flags) {
  for (int looks = 0; looks < kMostLooks; ++looks) {
    struct stat folder_before {};
    struct stat first {};
    struct stat again {};
    struct stat folder_after {};
    if (fstat(folder(), &folder_before) != 0) return fail(errno);
    if (!is_alone_at_name(opened, flags, first)) return false;
    // A name is renamed only once every other change of its folder has ended; to itself, it is not
    // renamed at all, and the call answers EEXIST or ENOENT, whoever may write the folder.
    renameat2(folder(), name_, folder(), name_, RENAME_NOREPLACE);
    if (!is_alone_at_name(opened, flags, again)) return false;
    if (fstat(folder(), &folder_after) != 0) return fail(errno);
    if (is_same_time(first.st_ctim, again.st_ctim) ||
        is_same_time(folder_before.st_ctim, folder_after.st_ctim)) {
      return true;
    }
  }
  return refuse(" kept changing as it was opened");
}

bool Walk::is_alone_at_name(const struct stat& opened, int flags, struct stat& named) {
  if (fstatat(folder(), name_, &named, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return fail(errno);
    return (flags & O_CREAT) != 0 ? open_again(" was removed as it was opened") : fail(ENOENT);
  }
  if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
    return open_again(" was replaced as it was opened");
  }
  if (named.st_nlink > 1) return refuse(concat(" has ", std::to_string(named.st_nlink), " links"));
  return true;
}

// Another process may remove or replace a file that this one has just opened, as a user's REMOVE
// of a local file does. The answer is then the one that an open made a moment later would give: a
// name removed is not found, unless the open makes what is missing, and a name replaced is opened
// anew. Only a name that keeps changing under the first open and each of the most reopenings is
// refused.
bool Walk::open_again(std::string_view why) {
  if (++reopenings_ > kMostLooks) return refuse(why);
  at_ = name_begin_;
  return false;
}

bool Walk::fail(int error) {
  refusal_ = Refusal{error, walked(), {}};
  return false;
}

bool Walk::next_name() {
  at_ = std::min(path_.find_first_not_of('/', at_), path_.size());
  if (at_ == path_.size()) return false;
  name_begin_ = at_;
  name_end_ = at_ = std::min(path_.find('/', at_), path_.size());
  const size_t size = name_end_ - name_begin_;
  if (size > NAME_MAX) return fail(ENAMETOOLONG);
  name_[path_.copy(name_, size, name_begin_)] = '\0';
  return true;
}

bool Walk::is_at_last_name() const {
  return path_.find_first_not_of('/', at_) == std::string_view::npos;
}

bool Walk::enter(bool make_missing) {
  Descriptor next(openat(folder(), name_, kFolderFlags));
  if (!next && errno == ENOENT && make_missing) {
    if (!root_.make_folder_in(folder(), name_) && errno != EEXIST) return fail(errno);
    next = Descriptor(openat(folder(), name_, kFolderFlags));
  }
  if (!next) return errno == ENOTDIR ? look_at_name(ENOTDIR, 0) : fail(errno);
  if (is_strict_ && !vouch_for(next.number())) return false;
  folder_ = std::move(next);
  return true;
}

bool Walk::look_at_name(int error, mode_t kind) {
  const Descriptor found(openat(folder(), name_, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat facts {};
  if (!found || fstat(found.number(), &facts) != 0) return fail(error);
  if (S_ISLNK(facts.st_mode)) return follow(found, facts);
  if (kind != 0 && (facts.st_mode & S_IFMT) != kind) return refuse_kind(facts.st_mode, kind);
  return fail(error);
}

// Whoever may write a folder may give a link a second name there, where its owner never put it,
// so a link with two names says nothing of what its owner wants followed. Its names are counted on
// the link that is open, whose target is the one read.
bool Walk::follow(const Descriptor& link, const struct stat& facts) {
  if (!follows_links_ || !is_trusted(facts.st_uid)) {
    return refuse(concat(" is a link owned by user ", std::to_string(facts.st_uid)));
  }
  if (facts.st_nlink > 1) {
    return refuse(concat(" is a link with ", std::to_string(facts.st_nlink), " names"));
  }
  if (++links_ > kMostLinks) return fail(ELOOP);
  char target[PATH_MAX];
  const ssize_t size = readlinkat(link.number(), "", target, sizeof target);
  if (size < 0) return fail(errno);
  if (static_cast<size_t>(size) == sizeof target) return fail(ENAMETOOLONG);
  return go_on_at({target, static_cast<size_t>(size)});
}

bool Walk::go_on_at(std::string_view target) {
  const std::string_view rest = path_.substr(name_end_);
  if (!target.starts_with('/')) {
    spliced_ = concat(path_.substr(0, name_begin_), target, rest);
    path_ = spliced_;
    at_ = name_begin_;
    return true;
  }
  // The way to the root was found once, when it was opened, so a target beneath the root's path
  // goes on from the open root, and whatever has changed on that way since counts for nothing.
  const auto beneath_root = place_beneath_root(target);
  spliced_ = concat(beneath_root.value_or(target), rest);
  is_below_root_ = beneath_root.has_value();
  if (is_below_root_) spliced_.erase(0, spliced_.find_first_not_of('/'));
  path_ = spliced_;
  name_begin_ = 0;
  name_end_ = at_ = is_below_root_ ? 0 : 1;
  folder_ = is_below_root_ ? Descriptor() : Descriptor(open("/", kFolderFlags));
  if (!is_below_root_ && !folder_) return fail(errno);
  return !is_strict_ || vouch_for(folder());
}

std::optional<std::string_view> Walk::place_beneath_root(std::string_view target) const {
  std::string_view root = root_.plain_path().native();
  while (root.size() > 1 && root.ends_with('/')) root.remove_suffix(1);
  if (!root.starts_with('/') || !target.starts_with(root)) return std::nullopt;
  const std::string_view place = target.substr(root.size());
  if (root.size() > 1 && !place.empty() && !place.starts_with('/')) return std::nullopt;
  return place;
}

bool Walk::vouch_for(int folder) {
  struct stat facts {};
  if (fstat(folder, &facts) != 0) return fail(errno);
  return vouch_for(facts);
}

bool Walk::vouch_for(const struct stat& facts) {
  if (!is_trusted(facts.st_uid)) {
    return refuse(concat(" belongs to user ", std::to_string(facts.st_uid)));
  }
  const bool keeps_entries_apart = S_ISDIR(facts.st_mode) && (facts.st_mode & S_ISVTX) != 0;
  if ((facts.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !keeps_entries_apart) {
    return refuse(" may be written by other users");
  }
  return true;
}

bool Walk::refuse(std::string_view why) {
  refusal_ = Refusal{0, walked(), std::string(why)};
  return false;
}

bool Walk::refuse_kind(mode_t found, mode_t wanted) {
  return refuse(concat(" is ", kind_of(found), ", not ", kind_of(wanted)));
}

// Every failed walk says where it stopped, so this comes cheap.
std::string Walk::walked() const {
  const std::string_view walked = path_.substr(0, name_end_);
  if (!is_below_root_) return std::string(walked);
  const std::string& root = root_.path().native();
  if (walked.empty()) return root;
  const std::string_view separator = root.ends_with('/') ? "" : "/";
  std::string path;
  path.reserve(root.size() + separator.size() + walked.size());
  path.append(root).append(separator).append(walked);
  return path;
}

}  // namespace qort
