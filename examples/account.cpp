/*
 * Prints the account of an example to standard output and ends it with an exception at the first
 * check that fails. The file checks read the file anew through one line reader, and no state is
 * kept between calls.
 */
#include "account.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "fields/edited.h"
#include "fields/text.h"

namespace example {

using namespace vermalia;
namespace fs = std::filesystem;

void heading(std::string_view title) { std::cout << '\n' << title << '\n'; }

void tell(std::string_view programs, std::string_view what_happened) {
  constexpr size_t kColumn = 11;
  std::cout << "  " << padded(programs, kColumn) << what_happened << '\n';
}

void show(const Path& file) {
  if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + " is missing");
  tell("", "  " + file.string());
}

void show(const Path& file, size_t lines, std::string_view text) {
  // The path is printed only after both checks have passed.
  expect("lines of " + file.string(), lines_of(file).size(), lines);
  expect_in(file, text);
  show(file);
}

std::ostream& operator<<(std::ostream& out, Money amount) {
  // The picture blanks leading zeros and the trim removes them, so 8000000 cents print as
  // 80,000.00.
  return out << trim(edited("Z,ZZZ,ZZZ,ZZZ,ZZ9.99", amount.cents()));
}

void expect_in(const Path& file, std::string_view text) {
  for (const std::string& line : lines_of(file)) {
    if (line.find(text) != std::string::npos) return;
  }
  throw std::runtime_error(concat(file.string(), " does not hold \"", text, '"'));
}

void called(int answer) {
  if (answer < 0) throw std::runtime_error("a call was refused with " + std::to_string(answer));
}

std::vector<std::string> lines_of(const Path& file) {
  // Binary mode leaves line ends untouched: "a\r\nb\r\n" gives two lines, each still ending in a
  // carriage return.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Path> files_in(const Path& folder) {
  std::vector<Path> files(fs::directory_iterator(folder), {});
  // A directory iterator promises no order.
  std::ranges::sort(files);
  return files;
}

Path set_aside(const Path& file, std::string_view folder) {
  Path place = file.parent_path() / folder / file.filename();
  // The folder must exist before the rename; one that is already there is no error.
  fs::create_directory(place.parent_path());
  fs::rename(file, place);
  return place;
}

}  // namespace example
