// Plays one month of a small made-up institution in an empty folder.
#include <iostream>
#include <optional>
#include <span>
#include <string_view>

#include "account.h"
#include "month.h"
#include "qort/host.h"

namespace example {
namespace {

void play_the_month(CommonArea& common) {
  Institution institution(common);
  serve_the_window(institution);
  watch_the_movements(institution);
  score_the_customers(institution);
  report_to_the_authority(institution);
  print_the_reports(institution);
  expect("lines in logs/errors.log", lines_of("logs/errors.log").size(), 0U);
  expect("lines in logs/messages.log", lines_of("logs/messages.log").size(), 0U);
}

constexpr std::string_view kUsage = "Usage: example EMPTY_FOLDER\n";

// A word that begins with "-" asks for help, or is a mistake: never a folder to play in. Nothing
// when there is none.
std::optional<int> answer_to_an_option(std::span<char*> arguments) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return EXIT_SUCCESS;
    }
    if (argument.starts_with('-')) {
      std::cerr << kUsage;
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace
}  // namespace example

int main(int argc, char** argv) try {
  namespace fs = std::filesystem;
  using example::kUsage;
  if (const auto answer = example::answer_to_an_option(std::span(argv + 1, argv + argc))) {
    return *answer;
  }
  if (argc != 2 || (fs::exists(argv[1]) && !fs::is_empty(argv[1]))) {
    std::cerr << kUsage;
    return EXIT_FAILURE;
  }
  static vermalia::CommonArea common;
  if (qort_open(argv[1], &common) != 0) return EXIT_FAILURE;
  fs::current_path(argv[1]);

  std::cout << "March 2026 at a small institution. Its files lie in " << argv[1] << ".\n";
  example::play_the_month(common);
  qort_close();
  std::cout << "\nEvery outcome was as expected.\n";
  return EXIT_SUCCESS;
} catch (const std::exception& wrong) {
  qort_close();
  std::cerr << "example: " << wrong.what() << '\n';
  return EXIT_FAILURE;
}
