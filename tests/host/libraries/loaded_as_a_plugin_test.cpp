// A caller may load the host with dlopen and unload it with dlclose, as a program loads a plugin.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "fields/text.h"
#include "support/command_output.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

// SQLite keeps the host's open call once the host is unloaded, and a second load finds it there:
// the caller's own database is then opened through it, and so is the store of the second load.
TEST(ACaller, LoadsAndUnloadsTheHostTwiceAndThenUsesSQLiteItself) {
  const TemporaryFolder root;
  CommandOutput run(
      concat(LOADS_AS_A_PLUGIN " '", root.path().string(), "' " HOST_LIBRARY " 2>&1"));
  const std::string told = run.rest();
  EXPECT_EQ(told, "");
  const int status = run.end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? concat("ended by signal ", std::to_string(WTERMSIG(status)))
                              : concat("exit code ", std::to_string(WEXITSTATUS(status))));
  for (const char* notice : {"outbox/00000001.eml", "outbox/00000002.eml"}) {
    EXPECT_THAT(contents_of(root.path() / notice), ::testing::HasSubstr("Aviso")) << notice;
  }
}

}  // namespace
}  // namespace vermalia::testing
