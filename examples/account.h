// Checking what happened, and giving an account of it. Paths start at the host's root folder.
#pragma once

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fields/money.h"

namespace example {

using Path = std::filesystem::path;

void heading(std::string_view title);
void tell(std::string_view programs, std::string_view what_happened);
// Says where a file lies, and throws unless it is there.
void show(const Path& file);
// The same, and throws unless the file has that many lines, of which one holds `text`.
void show(const Path& file, size_t lines, std::string_view text = {});

std::ostream& operator<<(std::ostream& out, vermalia::Money amount);

template <class Found, class Expected>
void expect(std::string_view what, const Found& found, const Expected& expected) {
  if (found == expected) return;
  std::ostringstream complaint;
  complaint << what << ": expected " << expected << ", found " << found;
  throw std::runtime_error(complaint.str());
}

// Throws unless some line of the file holds the text.
void expect_in(const Path& file, std::string_view text);

// A program gives its outcome in its arguments. It returns a negative number only when it could not
// be called at all.
void called(int answer);

// None for a missing file.
std::vector<std::string> lines_of(const Path& file);
// In the order of their names.
std::vector<Path> files_in(const Path& folder);

// Moves a file into a folder beside it, out of the way of the next call that writes the same name.
Path set_aside(const Path& file, std::string_view folder);

}  // namespace example
