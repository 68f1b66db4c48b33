/*
 * Reads a golden file whole, after checking that it exists, since `contents_of` would answer a
 * missing one with empty text.
 */
#include "support/golden.h"

#include <stdexcept>

#include "support/temporary_folder.h"

namespace vermalia::testing {

std::string golden(std::string_view name) {
  const auto file = std::filesystem::path(GOLDEN_FOLDER) / name;
  if (!exists(file)) throw std::runtime_error("no golden file " + file.string());
  return contents_of(file);
}

}  // namespace vermalia::testing
