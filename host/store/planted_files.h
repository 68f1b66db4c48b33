// Where several system users share a folder, any of them may have put something in the place of a
// file that the host is about to open: a link to a file of another user's, a second name of one, or
// a FIFO that keeps whoever opens it waiting. These tell such a thing at once, and say what it is.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/files/descriptor.h"

namespace qort {

// Opens `file` with `flags` of open(2), as RootFolder opens a file beneath its folder, but without
// following a link there, whoever owns it: only a regular file is opened, without waiting, and one
// that is opened for writing only when, once open, its name holds it and it has no other, since
// another name of it may lie anywhere. What is refused leaves the descriptor closed, and `refusal`
// names the file and says why; on any other failure `errno` says why.
Descriptor open_unless_planted(const std::filesystem::path& file, int flags, std::string& refusal);

// Opens `file` as `open_unless_planted` does, and with O_CREAT, where nothing is there, has `make`
// make it first, and then opens what is there. With O_EXCL too, only a file that `make` made is
// opened, as the system has it; `make` is told so, and answers whether the file has its name, or
// else leaves the reason in `errno`.
Descriptor open_or_make(const std::filesystem::path& file, int flags, std::string& refusal,
                        const std::function<bool(bool is_exclusive)>& make);

// A path to `file` that holds no link, for a program that opens a file by its path and refuses
// every link, as SQLite does when told to. The folders above `file` are resolved as the system
// resolves them. From there it is walked as RootFolder walks a place beneath it, following a link
// only when root or this process's effective user owns it. The path leads to a regular file with a
// single name, which this process will write, or to nothing yet. Otherwise gives nothing, and
// `refusal` names what is in the way and says why.
std::optional<std::filesystem::path> link_free_path(const std::filesystem::path& file,
                                                    std::string& refusal);

}  // namespace qort
