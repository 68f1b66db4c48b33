// A store's files on disk: the database, which SQLite keeps, and the files beside it, whose names
// are the database's and a suffix, SQLite's log, index and journal and the host's own. Where
// several system users share a folder, any of them may have put something in the place of one of
// them that the host or SQLite is about to open: a link to a file of another user's, a second name
// of one, or a FIFO that keeps whoever opens it waiting. So each is opened by one rule, which tells
// such a thing at once, and says what it is: see `open_store_file`.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/descriptor.h"

namespace qort {

// Where a database lies.
struct DatabasePlace {
  // As its user names it. The host's own files beside it are named after this.
  std::filesystem::path path;
  // The database itself, by a path without links. SQLite's own files lie beside this.
  std::filesystem::path link_free;
  // What it is, as found through that path without following a link.
  struct stat facts;
};

// A path to `file` that holds no link, for a program that opens a file by its path and refuses
// every link, as SQLite does when told to. The folders above `file` are resolved as the system
// resolves them. From there it is walked as RootFolder walks a place beneath it, following a link
// only when root or this process's effective user owns it and it has one name. The path leads to a
// regular file with a single name, which this process will write, or to nothing yet. Otherwise
// gives nothing, and `refusal` names what is in the way and says why.
std::optional<std::filesystem::path> link_free_path(const std::filesystem::path& file,
                                                    std::string& refusal);

// The database at `link_free`, which its user names `path`, as found there without following a
// link. Nothing when it is not found so, and then `refusal` says why, or else `errno` does.
std::optional<DatabasePlace> find_database(const std::filesystem::path& path,
                                           const std::filesystem::path& link_free,
                                           std::string& refusal);

// Opens `file` with `flags` of open(2), as RootFolder opens a file beneath its folder, but without
// following a link there, whoever owns it: only a regular file is opened, without waiting, and one
// that is opened for writing only when, once open, its name holds it and it has no other, since
// another name of it may lie anywhere. What is refused leaves the descriptor closed, and `refusal`
// names the file and says why; on any other failure `errno` says why.
Descriptor open_store_file(const std::filesystem::path& file, int flags, std::string& refusal);

// Opens `file` as `open_store_file` does, and with O_CREAT, where nothing is there, has `make`
// make it first, and then opens what is there. With O_EXCL too, a file that is there already is
// not opened, as the system has it; `make` is told so, and answers whether the file has its name,
// or else leaves the reason in `errno`. What `make` made is then opened again by its name, so a
// file that someone renamed over it in between is opened instead, if it passes: SQLite asks for
// O_EXCL only for files that are not guarded.
Descriptor open_or_make(const std::filesystem::path& file, int flags, std::string& refusal,
                        const std::function<bool(bool is_exclusive)>& make);

// Opens the file beside the database whose name ends in `suffix`, as `open_store_file` does, making
// it first if need be. Every user of the database must be able to use it, so it is made with the
// database's permission bits, whatever the umask, and its group, and, when root makes it, its
// owner. It appears whole, holding `contents`: nobody ever opens it half made. With O_EXCL, a file
// that is there already is not opened, and `errno` is EEXIST, as the system has it for O_CREAT with
// O_EXCL.
Descriptor open_beside(const DatabasePlace& database, std::string_view suffix, int flags,
                       std::string& refusal, std::string_view contents = {});

// Gives the file without a name that `made` is open on the name `file`, unless someone else has
// been first: what bears the name then counts, unless `is_exclusive`. False when neither, and
// `errno` says why.
bool give_name(const Descriptor& made, const std::filesystem::path& file,
               bool is_exclusive = false);

}  // namespace qort
