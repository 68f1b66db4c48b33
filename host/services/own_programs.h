// The programs that come with the host.
#pragma once

#include <filesystem>
#include <string_view>

namespace qort {

// The host's own program `name`, in the bin/ beside the lib/ of the host's binary, as a build tree
// and an installed one both have it: outside any root, where no user of an installation can put
// one of its own. Nothing when the binary's path cannot be told.
std::filesystem::path own_program(std::string_view name);

}  // namespace qort
