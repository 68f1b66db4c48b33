// Every program, with garbage in its arguments, in the common area and in what it reads. It says
// most under the sanitizers. For a long run, or to repeat one round, name the seeds:
//
//   BAD_INPUT_SEEDS=1000-2000 build/sanitize/bin/bad_input_test
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "bad_input/checked_caller.h"
#include "bad_input/round.h"
#include "support/child_processes.h"
#include "support/vocabulary.h"

namespace vermalia::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Not;

// The first and the last.
std::pair<uint64_t, uint64_t> seeds() {
  const char* const named = std::getenv("BAD_INPUT_SEEDS");
  const std::string range = named ? named : "1-6";
  return {std::stoull(range), std::stoull(range.substr(range.find('-') + 1))};
}

void expect_nothing_beside(const fs::path& root, const fs::path& surroundings) {
  for (fs::path folder = root; folder != surroundings; folder = folder.parent_path()) {
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(folder.parent_path()), {}),
                ElementsAre(folder));
  }
}

class BadInput : public ::testing::Test {
 protected:
  BadInput() {
    Workstation user(prepared);
    prepare_institution(user.context());
  }

  // The root lies deep in `surroundings`, so that a path that climbs out of it leaves a trace.
  void play_on_a_copy(const fs::path& surroundings, uint64_t seed) const {
    const fs::path deep = surroundings / "1/2/3/4/5/6/7/8";
    fs::create_directories(deep);
    fs::current_path(deep);
    setenv("TMPDIR", deep.c_str(), 1);
    Installation copy;
    fs::copy(prepared.root(), copy.root(), fs::copy_options::recursive);
    play_round(copy, seed);
    expect_nothing_beside(copy.root(), surroundings);
    EXPECT_THAT(contents_of(copy.root() / "logs/errors.log"), Not(HasSubstr("\" refused: ")));
  }

  // In a process of its own, so that a crash or a hang still tells its seed. That process ends by
  // `exit`, which is when the sanitizer looks for leaks.
  bool survives(uint64_t seed) const {
    const TemporaryFolder surroundings;
    std::fflush(stdout);
    const int outcome = outcome_of(start_child([&]() -> bool {
      play_on_a_copy(surroundings.path(), seed);
      std::exit(HasFailure() ? 1 : 0);
    }));
    if (outcome == 0) return true;
    std::printf("BAD_INPUT_SEEDS=%s repeats this: %s\n", std::to_string(seed).c_str(),
                WIFSIGNALED(outcome) ? strsignal(WTERMSIG(outcome)) : "see above");
    return false;
  }

  Installation prepared;
};

TEST_F(BadInput, NothingCrashesHangsLeaksThrowsOrStrays) {
  std::vector<uint64_t> failed_seeds;
  for (auto [seed, last] = seeds(); seed <= last; ++seed) {
    if (!survives(seed)) failed_seeds.push_back(seed);
  }
  EXPECT_THAT(failed_seeds, IsEmpty());
}

// Calls that failed as they stand would keep the garbage from all that lies behind the first check.
TEST_F(BadInput, UndamagedTheCallsDoTheirWork) {
  Workstation user(prepared);
  CheckedCaller caller(user);
  for (Call& call : valid_calls(user.context())) {
    fit_arguments(call);
    caller.make(call);
    EXPECT_FALSE(user.context().error_flagged()) << call.program;
  }
  EXPECT_THAT(user.watch().reports, IsEmpty());
  EXPECT_THAT(user.watch().messages, IsEmpty());
  EXPECT_THAT(user.watch().mails, Not(IsEmpty()));
  EXPECT_THAT(prepared.files_in(R"(C:\qort\exportar)"), SizeIs(6));
  EXPECT_THAT(prepared.files_in(R"(C:\qort\sucave)"), SizeIs(4));
}

}  // namespace
}  // namespace vermalia::testing
