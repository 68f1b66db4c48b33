// A caller may close the host as its process ends, in the ways that C and C++ programs commonly do.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/command_output.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

// Each sends a notice and calls a table program, and leaves the close to its end. Built with the
// sanitizers, a use of anything destroyed before the close is reported, and ends the process. The
// last opens the installation anew from an exit handler, once all that the first open made at its
// first use is destroyed, and reaches what a close does not, such as what stops a store.
TEST(ACaller, ClosesTheHostFromAnExitHandlerOrAStaticDestructor) {
  for (const std::string caller :
       {CLOSES_AT_EXIT " {} before", CLOSES_AT_EXIT " {} after",
        CLOSES_IN_A_STATIC_DESTRUCTOR " {}", CLOSES_AT_EXIT " {} again"}) {
    const TemporaryFolder root;
    std::string command = caller;
    command.replace(command.find("{}"), 2, "'" + root.path().string() + "'");
    CommandOutput run(command + " 2>&1");
    const std::string told = run.rest();
    EXPECT_TRUE(told.empty()) << caller << " told:\n" << told.substr(0, 3000);
    const int status = run.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << caller;
    EXPECT_THAT(contents_of(root.path() / "outbox/00000001.eml"), ::testing::HasSubstr("Aviso"))
        << caller;
  }
}

}  // namespace
}  // namespace vermalia::testing
