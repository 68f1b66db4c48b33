// The example month as a newcomer first meets it: from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <iterator>

#include "support/command_output.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

struct Answer {
  std::string printed;
  std::string told;
  int exit_code;
};

// Runs the example in an empty folder, which it must leave empty.
Answer example(const std::string& arguments) {
  const TemporaryFolder folder;
  const std::filesystem::path out = folder.path() / ".out", err = folder.path() / ".err";
  CommandOutput run("cd " + folder.path().string() + " && " EXAMPLE " " + arguments + " >" +
                    out.string() + " 2>" + err.string());
  const int status = run.end();
  using std::filesystem::directory_iterator;
  EXPECT_EQ(std::distance(directory_iterator(folder.path()), directory_iterator()), 2) << arguments;
  return {contents_of(out), contents_of(err), WEXITSTATUS(status)};
}

TEST(TheExample, TakesNoWordThatBeginsWithADashForAFolder) {
  const std::string usage = "Usage: example EMPTY_FOLDER\n";
  const struct {
    const char* arguments;
    std::string printed, told;
    int exit_code;
  } cases[] = {
      {"--help", usage, "", 0},    // asked for
      {"-h", usage, "", 0},        // asked for, shortly
      {"month -h", usage, "", 0},  // asked for after a folder
      {"--halp", "", usage, 2},    // a mistake
      {"-", "", usage, 2},         // a mistake, too
      {"", "", usage, 1},          // no folder
  };
  for (const auto& expected : cases) {
    const Answer answer = example(expected.arguments);
    EXPECT_EQ(answer.printed, expected.printed) << expected.arguments;
    EXPECT_EQ(answer.told, expected.told) << expected.arguments;
    EXPECT_EQ(answer.exit_code, expected.exit_code) << expected.arguments;
  }
}

}  // namespace
}  // namespace vermalia::testing
