// Where a tag's file lies, according to the suite's dictionary.
#pragma once

#include <string>
#include <string_view>

#include "frame/context.h"
#include "frame/result.h"

namespace vermalia {

struct FileDefinition {
  static constexpr size_t kPathWidth = 44;

  std::string path = std::string(kPathWidth, ' ');  // blank-padded; the dictionary may give none
  int record_length = 0;
  int page_size = 0;
};

// The call that needs the file. The suite's path services may read it in the common area.
struct LookupOccasion {
  std::string_view operation;
  std::string_view key_number;
  std::string_view open_mode;
};

// The occasion of a program that opens a file of another module through the record manager
// itself: an open by key 0, in the normal mode.
constexpr LookupOccasion kOpeningByItself{
    .operation = "00000", .key_number = "0000", .open_mode = "000"};

// Fails with 4 for a tag that neither the dictionary nor its fallback knows, and with 84, reported,
// when the dictionary stays busy. Any other failure of the dictionary ends the whole run.
Result<FileDefinition> look_up_file(const Context& context, std::string_view tag,
                                    const LookupOccasion& occasion);

}  // namespace vermalia
