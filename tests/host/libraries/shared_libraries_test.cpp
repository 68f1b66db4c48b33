// These go through libqort_host.so and libvermalia.so, as any caller does.

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "qort/host.h"
#include "schema/arguments.h"
#include "schema/common_area.h"
#include "schema/service_records.h"
#include "schema/table_interface.h"
#include "support/child_processes.h"
#include "support/command_output.h"
#include "support/temporary_folder.h"
#include "vermalia/vermalia.h"

namespace vermalia::testing {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The items go on as lvalues, so what a program writes lands in the caller's own objects: a
// StatusArgument passed here can be read once the call is back. Temporaries last until the whole
// call expression ends, which is long enough.
template <class... Items>
int call(const char* name, Items&&... items) {
  const auto arguments = argument_list(items...);
  return qort_call(name, arguments.data(), arguments.size());
}

class SharedLibraries : public ::testing::Test {
 protected:
  // Runs also after a failed ASSERT, a refused open or a test that has closed already. The body
  // comes before the members are destroyed, so the installation is closed while its folder and
  // common area still exist.
  ~SharedLibraries() override { qort_close(); }

  int open() { return qort_open(root.path().c_str(), &common); }

  // Sends the notice "aviso" to a@coop.test as the library does, and gives the mailer's answer.
  static int run_mailer() {
    // Needs an open installation, since qort_platform gives null once the host is closed.
    const vermalia_platform& platform = *qort_platform();
    const char* const argv[] = {R"(\qort\cgi-bin\bmail)",
                                "-s",
                                "mail",
                                "-t",
                                "a@coop.test",
                                "-f",
                                platform.mail_sender(platform.context),
                                "-h",
                                "-a",
                                "aviso",
                                "-b",
                                "texto",
                                "-c",
                                nullptr};
    return platform.run_mailer(platform.context, argv);
  }

  // Each call passes a new record that begins with "0001" and is dropped afterwards. Only the
  // status comes back, as the answer of qort_call is not looked at.
  int64_t on_institution(Operation operation) {
    StatusArgument status;
    call("SDAXA03", common, OperationArgument(static_cast<int>(operation)), Chars<158>("0001"),
         status, KeyNumberArgument(0), OpenModeArgument(0));
    return status.value();
  }

  TemporaryFolder root;
  CommonArea common;
};

TEST_F(SharedLibraries, AnswerOnlyWhileAnInstallationIsOpen) {
  EXPECT_EQ(call("Sdaxr53", common), VERMALIA_NO_RUN_UNIT);
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(common[CommonArea::institution_code], "0001");
  EXPECT_EQ(call("sdaxr974", common, UsageRecord()), 0);
  EXPECT_EQ(call("NOTHING", common), VERMALIA_UNKNOWN_PROGRAM);
  EXPECT_EQ(call(nullptr, common), VERMALIA_UNKNOWN_PROGRAM);
  EXPECT_EQ(qort_call("Sdaxr53", nullptr, 1), VERMALIA_WRONG_ARGUMENT_COUNT);
  // The host knows Sdaxr53 but the library does not. The same direct call therefore tells the
  // library's state: unknown program while an installation is open, no run unit after the close.
  EXPECT_EQ(vermalia_call("Sdaxr53", nullptr, 0), VERMALIA_UNKNOWN_PROGRAM);

  qort_close();
  EXPECT_EQ(qort_platform(), nullptr);
  EXPECT_EQ(vermalia_call("Sdaxr53", nullptr, 0), VERMALIA_NO_RUN_UNIT);
  EXPECT_EQ(contents_of(root.path() / "logs/usage.log").size(), 325);
  EXPECT_THAT(contents_of(root.path() / "logs/errors.log"), HasSubstr("NOTHING"));
}

TEST_F(SharedLibraries, ReachAndReleaseTheLibrarysPrograms) {
  ASSERT_EQ(open(), 0);
  // Puts two kinds of outcome in one number: a negative answer of qort_call comes first, otherwise
  // the program's status. The record's type is left open so that a record of the wrong length can
  // be passed too.
  const auto on_exempt_persons = [&](Operation operation, auto&& record) {
    StatusArgument status;
    const int answer = call("Ovrma03", common, OperationArgument(static_cast<int>(operation)),
                            record, status, KeyNumberArgument(0), OpenModeArgument(0));
    return answer < 0 ? answer : status.value();
  };
  // One byte short: 124 is refused before any status counts, and 125 is taken.
  EXPECT_EQ(on_exempt_persons(Operation::insert, Chars<124>("0001")), VERMALIA_SHORT_ARGUMENT);
  EXPECT_THAT(contents_of(root.path() / "logs/errors.log"), HasSubstr("Ovrma03"));
  EXPECT_EQ(on_exempt_persons(Operation::insert, Chars<125>("0001")), 0);
  EXPECT_EQ(on_exempt_persons(Operation::get_first, Chars<125>()), 0);

  const vermalia_platform& platform = *qort_platform();
  // The get_first above left a current record. Releasing the program drops that position, so the
  // erase that follows has nothing to act on and answers 8.
  platform.release_program(platform.context, platform.find_program(platform.context, "OVRMA03"));
  EXPECT_EQ(on_exempt_persons(Operation::erase, Chars<125>("0001")), 8) << "no current record";
}

TEST_F(SharedLibraries, ADamagedDatabaseIsExplained) {
  write_file(root.path() / "records.db", std::string(5000, 'x'));
  // The open runs in a forked child whose exit code is its answer, so a successful open would exit
  // with 0 and fail the test. The pattern also demands some reason after the prefix.
  EXPECT_EXIT(_exit(open()), ::testing::ExitedWithCode(1), "qort_open: .+");
}

TEST_F(SharedLibraries, RefuseASenderSettingThatIsNotOneAddress) {
  for (const char* sender :
       {"-f", "avisos@coop.test\r\nBcc: spy@else.test", "a@coop.test, b@coop.test"}) {
    // Set in the parent, because the child that opens the host inherits the environment.
    setenv("QORT_MAIL_SENDER", sender, 1);
    EXPECT_EXIT(_exit(open()), ::testing::ExitedWithCode(1),
                "qort_open: QORT_MAIL_SENDER \".+\" is not one address");
  }
  // The mailer's command holds 28 characters of it.
  setenv("QORT_MAIL_SENDER", "avisos.cumplimiento@coopa.com", 1);
  // This address has 29 characters, one too many; the next, with "coop" for "coopa", has exactly
  // 28 and opens.
  EXPECT_EXIT(_exit(open()), ::testing::ExitedWithCode(1),
              "qort_open: QORT_MAIL_SENDER \"avisos.cumplimiento@coopa.com\" is longer than 28 "
              "characters");
  setenv("QORT_MAIL_SENDER", "avisos.cumplimiento@coop.com", 1);
  EXPECT_EXIT(_exit(open() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
  // The environment belongs to the whole process, so a setting left here would reach the tests
  // that run after this one.
  unsetenv("QORT_MAIL_SENDER");
}

TEST_F(SharedLibraries, RefuseADeliverySettingThatIsNeitherWay) {
  // The setting is compared exactly: another case or a leading blank is enough to have it refused.
  for (const char* delivery : {"SMTP", " smtp", "Smtp", "mail"}) {
    setenv("QORT_MAIL_DELIVERY", delivery, 1);
    EXPECT_EXIT(_exit(open()), ::testing::ExitedWithCode(1),
                concat("qort_open: QORT_MAIL_DELIVERY \"", delivery,
                       R"(" is neither "outbox" nor "smtp")"));
  }
  for (const char* delivery : {"smtp", "outbox", ""}) {
    setenv("QORT_MAIL_DELIVERY", delivery, 1);
    EXPECT_EXIT(_exit(open() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
  }
  unsetenv("QORT_MAIL_DELIVERY");
}

TEST_F(SharedLibraries, ClosingOrEndingTheRunRollsBack) {
  // Nothing follows the insert to commit it, so it is still pending when the run ends or the host
  // closes.
  const auto insert_uncommitted = [&] {
    open();
    call("TRANSAC", common, OperationArgument(1419), StatusArgument(), KeyNumberArgument(0),
         OpenModeArgument(0));
    return on_institution(Operation::insert);
  };
  const auto end_run = [&] {
    // If the insert fails, the lambda returns without ending the process, and EXPECT_EXIT reports
    // that.
    if (insert_uncommitted() == 0) qort_platform()->end_run_unit(qort_platform()->context, 7);
  };
  // Comes before the parent opens the host, so the child carries no open connection over from it.
  EXPECT_EXIT(end_run(), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(insert_uncommitted(), 0);
  qort_close();
  open();
  // Both runs used the same folder, so a record left by the child's end or by the close would be
  // found here; 4 says there is none.
  EXPECT_EQ(on_institution(Operation::get_equal), 4);
}

TEST_F(SharedLibraries, FindTheMailer) {
  unsetenv("QORT_MAIL_DELIVERY");
  setenv("QORT_MAIL_SENDER", "avisos@coop.test", 1);
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(run_mailer(), 0);
  EXPECT_THAT(contents_of(root.path() / "outbox/00000001.eml"),
              HasSubstr("From: avisos@coop.test"));
}

// Ours is looked for in the bin/ beside the host's lib/, where the tests lie too. Where it is not
// there, or cannot be run, the line says where it was looked for. Here another folder stands in for
// that bin/, with the host's watcher in it.
TEST_F(SharedLibraries, SayWhereTheyLookedForTheirOwnMailer) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may mount a folder";
  namespace fs = std::filesystem;
  const fs::path programs = fs::canonical("/proc/self/exe").parent_path();
  struct Case {
    bool is_there;  // but not runnable
    std::string why;
  };
  const Case cases[] = {{false, "No such file or directory"}, {true, "Permission denied"}};
  int number = 0;
  for (const auto& [is_there, why] : cases) {
    SCOPED_TRACE(why);
    const TemporaryFolder stand_in;
    fs::copy_file(programs / "qort_watcher", stand_in.path() / "qort_watcher");
    // The file has no execute bit, without which even root is denied the start.
    if (is_there) write_file(stand_in.path() / "bmail", "");
    // The pattern below must match the whole log, so the line of the round before has to go. In
    // the first round there is nothing to remove, which is no error.
    fs::remove(root.path() / "logs/errors.log");
    const pid_t child = start_child([&] {
      // The order matters: a mount namespace of its own, then private propagation so that the bind
      // stays out of the rest of the system, then the bind, and only then the open. The first step
      // that fails ends the child with false.
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
          mount(stand_in.path().c_str(), programs.c_str(), nullptr, MS_BIND, nullptr) || open()) {
        return false;
      }
      EXPECT_EQ(run_mailer(), 1);
      qort_close();
      return true;
    });
    EXPECT_EQ(outcome_of(child), 0);
    // The outbox outlives each round, so the notices are kept as 00000001 and then 00000002.
    EXPECT_THAT(contents_of(root.path() / "logs/errors.log"),
                MatchesRegex(concat(".{19} notice \"aviso\" to a@coop.test not sent: ",
                                    R"(the mailer \\qort\\cgi-bin\\bmail cannot be started as )",
                                    (programs / "bmail").string(), ": ", why, "; kept as outbox/",
                                    digits(++number, 8), ".eml\n")));
  }
}

// The lines that `command` prints for a library of this build, after `filter`.
std::vector<std::string> inspect(const char* command, const char* library, const char* filter) {
  const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "../lib";
  CommandOutput output(concat(command, " '", (folder / library).string(), "' | ", filter));
  std::vector<std::string> lines;
  for (std::string line; !(line = output.line()).empty();) lines.push_back(line);
  // Each accepts an empty list, so a command that printed nothing would otherwise pass.
  EXPECT_FALSE(lines.empty());
  return lines;
}

TEST(TheLibrary, NeedsOnlyTheStandardLibraries) {
  // The whole name must match: "ld-linux-x86-64.so.2" is "ld-linux", then "-x86-64" without a dot,
  // then ".so.2".
  std::string allowed = R"(libc|libm|libstdc\+\+|libgcc_s|ld-linux[^.]*)";
#ifdef __SANITIZE_ADDRESS__
  // A build with the address sanitizer also needs the sanitizers' own runtimes.
  allowed += "|libasan|libubsan";
#endif
  EXPECT_THAT(inspect("objdump -p", "libvermalia.so", "awk '/NEEDED/ { print $2 }'"),
              Each(MatchesRegex("(" + allowed + R"()\.so\.[0-9]+)")));
}

TEST(BothLibraries, ExportOnlyTheirPublicNames) {
  constexpr const char* kExports = "nm --dynamic --defined-only --just-symbols";
  // Each only limits which names may appear, and does not notice one that is gone. The host's list
  // below is exact, and relies on the sort for its order.
  EXPECT_THAT(inspect(kExports, "libvermalia.so", "sort"),
              Each(MatchesRegex("vermalia_(attach|detach|call|release)|OVRM[ART][0-9]{2}[A-Z]*")));
  EXPECT_THAT(inspect(kExports, "libqort_host.so", "sort"),
              ::testing::ElementsAre("qort_call", "qort_close", "qort_open", "qort_platform"));
}

}  // namespace
}  // namespace vermalia::testing
