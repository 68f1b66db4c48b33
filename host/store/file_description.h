// Reading the data buffer of a create: the reverse of `describe_file`.
#pragma once

#include <optional>
#include <string_view>

#include "host/program.h"
#include "schema/file_layout.h"

namespace qort {

// The layout with as many keys as the description counts, numbered from 0. Surplus segments are
// ignored. Nothing when it has no key, is cut short, or has a key that does not fit the record or
// the limits of a `FileLayout`.
std::optional<FileLayout> read_description(std::string_view description);

}  // namespace qort
