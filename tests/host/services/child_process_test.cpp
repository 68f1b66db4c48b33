// The mailer is started from the descriptors that the host hands over, whatever their numbers: a
// suite may have closed its standard input, output or error before it opened the host.
#include "host/services/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/child_processes.h"
#include "support/temporary_folder.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using vermalia::testing::contents_of;
using vermalia::testing::outcome_of;
using vermalia::testing::start_child;
using vermalia::testing::TemporaryFolder;
using vermalia::testing::write_file;

enum class Handed { program, working_folder, error_log };

// Runs the program with the descriptor `handed` at `number`, in a child of the test, where what
// stood at that number may be closed.
void run_with(Handed handed, int number, const fs::path& folder) {
  const pid_t child = start_child([&] {
    // Each out of the way first, so that only the one handed stands at a low number.
    const auto out_of_the_way = [](int file) {
      const int moved = fcntl(file, F_DUPFD_CLOEXEC, 20);
      close(file);
      return moved;
    };
    int files[] = {out_of_the_way(open((folder / "mailer").c_str(), O_PATH | O_CLOEXEC)),
                   out_of_the_way(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                   out_of_the_way(open((folder / "errors.log").c_str(), O_WRONLY | O_APPEND))};
    int& moved = files[static_cast<int>(handed)];
    if (dup3(moved, number, O_CLOEXEC) < 0) return false;
    close(moved);
    moved = number;
    const char* const argv[] = {"mailer", nullptr};
    const auto failure = run_to_end({.program = files[0],
                                     .argv = argv,
                                     .working_folder = files[1],
                                     .error_log = files[2],
                                     .time_limit = std::chrono::seconds(10)});
    return !failure;
  });
  EXPECT_EQ(outcome_of(child), 0);
}

TEST(AChildProcess, StartsFromTheHandedDescriptorsWhateverTheirNumbers) {
  for (const Handed handed : {Handed::program, Handed::working_folder, Handed::error_log}) {
    for (int number = 0; number <= 3; ++number) {
      SCOPED_TRACE(std::to_string(static_cast<int>(handed)) + " at " + std::to_string(number));
      const TemporaryFolder folder;
      write_file(folder.path() / "mailer", "#!/bin/sh\necho ran >>here\necho said >&2\n");
      chmod((folder.path() / "mailer").c_str(), 0755);
      write_file(folder.path() / "errors.log", "");
      run_with(handed, number, folder.path());
      EXPECT_EQ(contents_of(folder.path() / "here"), "ran\n");
      EXPECT_EQ(contents_of(folder.path() / "errors.log"), "said\n");
    }
  }
}

}  // namespace
}  // namespace qort
