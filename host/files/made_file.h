// A new file or folder that is whole from the moment that it bears its name. Where several system
// users share a folder, another may open what bears a name at the very moment that it appears: so
// a new file is made ready, as with the group's bits or its contents, while nobody else can open
// it, and only then given its name, unless someone else has been first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/descriptor.h"

namespace qort {

// Makes what the file open on it must be, and answers whether it could.
using Readying = std::function<bool(const Descriptor& made)>;

// A new regular file at `name` in the folder that `folder` is open on, open with `flags` of
// open(2), for reading and writing where they ask for reading only. It is made without a name, and
// where the file system cannot make one so, under a passing name beside its own, which only a
// maker that is killed in between leaves. Nothing is made when `ready` fails, or when something
// bears the name already: `errno` is then EEXIST, as the system has it for O_CREAT with O_EXCL.
Descriptor make_whole_file(int folder, const char* name, int flags, const Readying& ready);

// Gives the file without a name that `made` is open on the name `name` in `folder`, as linkat(2)
// takes them. False when the system refuses, and `errno` says why: EEXIST when something bears
// the name already.
bool give_name(const Descriptor& made, int folder, const char* name);

// Has `make` make something under a passing name beside `name`, such as "exportar-Xk3aQ9", which
// fits where `name` does, and gives the name that it took. A name is drawn anew while `make` finds
// the one drawn taken, answering false with EEXIST. Nothing when `make` fails otherwise, and
// `errno` says why, or when every name drawn was taken, and `errno` is EEXIST.
std::optional<std::string> take_passing_name(std::string_view name,
                                             const std::function<bool(const char*)>& make);

}  // namespace qort
