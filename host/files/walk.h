// The way from the root folder to a place beneath it, one name at a time, for RootFolder. Each
// folder is opened before the next name is looked up in it, and it is the open folder or link that
// is judged, so one swapped in between is judged too. A link that passes has its target put in
// its place in the path, and the walk goes on from the folder that holds the link, or from "/".
#pragma once

#include <limits.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/files/root_folder.h"

namespace qort {

class Walk {
 public:
  enum class Rule {
    ordinary,
    // The root, each folder on the way and what the walk ends at are judged too: see
    // `RootFolder::vouch_for_program`.
    program,
    // No link is followed, whoever owns it.
    no_links,
  };

  // Keeps a view of `place`, which must outlive the walk.
  Walk(const RootFolder& root, std::string_view place, Rule rule = Rule::ordinary);
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  // Opens each folder on the way to the last name, making those that are missing when so asked.
  // A place without a name ends at the folder itself, as ".". False when the walk has failed.
  bool to_last_name(bool make_missing = false);
  // Where the last name lies, once the walk has reached it.
  int folder() const { return folder_ ? folder_.number() : root_.number(); }
  const char* last_name() const { return name_; }

  // Whether `found`, the last name opened with `flags` and O_NOFOLLOW, is what was wanted: of the
  // file type `kind`, and, when it is written, the file that the name holds once it is open, with
  // no other name. When it is not open, `errno` says why. False when it is a link that the walk
  // has followed, when the name is to be opened anew, or when the walk has failed.
  bool accepts(const Descriptor& found, int flags, mode_t kind);

  // Ends the walk with the failure of a call at the last name.
  bool fail(int error);
  const Refusal& refusal() const { return *refusal_; }

 private:
  bool next_name();
  bool is_at_last_name() const;
  bool enter(bool make_missing);
  // What lies at the name, which could not be used: a link is followed; anything but `kind` is
  // refused; else the walk fails with `error`. A `kind` of 0 takes any.
  bool look_at_name(int error, mode_t kind);
  bool has_only_its_own_name(const struct stat& opened, int flags);
  // Whether the name holds the file opened with `flags`, with one link, as `named` says.
  bool is_alone_at_name(const struct stat& opened, int flags, struct stat& named);
  // Sends the walk back to the last name, to open it anew, unless it has been opened too often.
  bool open_again(std::string_view why);
  bool follow(const Descriptor& link, const struct stat& facts);
  bool go_on_at(std::string_view target);
  // The rest of an absolute `target` that lies beneath the root's path, as "/drives/c/comun".
  std::optional<std::string_view> place_beneath_root(std::string_view target) const;
  bool vouch_for(int folder);
  bool vouch_for(const struct stat& facts);

  bool refuse(std::string_view why);
  bool refuse_kind(mode_t found, mode_t wanted);
  // The path up to the end of the current name, as the system would find it.
  std::string walked() const;

  const RootFolder& root_;
  bool is_strict_;
  bool follows_links_;
  Descriptor folder_;          // the folder reached, unless it is the root
  std::string_view path_;      // the place, and then the place with its links' targets put in
  std::string spliced_;        // what `path_` shows, once a link has been followed
  bool is_below_root_ = true;  // else `path_` is absolute
  size_t at_ = 0;              // where the next name starts looking
  size_t name_begin_ = 0;
  size_t name_end_ = 0;
  char name_[NAME_MAX + 1] = {};
  int links_ = 0;
  int reopenings_ = 0;
  std::optional<Refusal> refusal_;
};

}  // namespace qort
