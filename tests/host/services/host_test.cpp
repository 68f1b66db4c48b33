#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <map>

#include "host/services/clock.h"
#include "host_fixture.h"
#include "support/child_processes.h"
#include "support/failing_disk.h"

namespace qort {
namespace {

using ::testing::HasSubstr;
using vermalia::testing::fork_child;
using TheHost = HostFixture;

TEST_F(TheHost, SignsOnADefaultUser) {
  common.fill('x');
  host->sign_on(common);
  const std::pair<size_t, std::string_view> fields[] = {
      {0, "    1"},       {24, "0001"},
      {98, "20240315"},   {122, "1"},
      {165, "00000001"},  {181, "00000001"},
      {1338, "C"},        {1340, "0060006000600060006000600139"},
      {2076, "1"},        {2122, R"(0C:\QORT\DATOS\INTEGRA.DAT )"},
      {2169, "\xF3\x0D"}, {250541, " "}};
  for (const auto& [offset, text] : fields) {
    EXPECT_EQ(common.text().substr(offset, text.size()), text) << offset;
  }
}

TEST_F(TheHost, RefusesAndLogsABadCall) {
  ResultArgument result("??");
  EXPECT_EQ(call("No\nsuch", result), VERMALIA_UNKNOWN_PROGRAM);
  EXPECT_EQ(call("Sdaxr08", result), VERMALIA_WRONG_ARGUMENT_COUNT);
  EXPECT_EQ(call("Sdaxr08", Chars<7>(), result), VERMALIA_SHORT_ARGUMENT);
  EXPECT_EQ(result.value(), "??");
  EXPECT_EQ(log("errors.log"),
            "2024-03-15 10:30:05 call of \"No such\" refused: unknown program\n"
            "2024-03-15 10:30:05 call of \"Sdaxr08\" refused: wrong argument count\n"
            "2024-03-15 10:30:05 call of \"Sdaxr08\" refused: an argument is too short\n");
}

// Only an argument that the program uses has a least size; one without data has none.
TEST_F(TheHost, MeasuresOnlyTheArgumentsThatItUses) {
  const vermalia_arg none{nullptr, UsageRecord::kSize};
  const vermalia_platform& platform = host->platform();
  void* const usage_log = platform.find_program(platform.context, "SDAXR974");
  EXPECT_EQ(call("Sdaxr974", common, none), VERMALIA_SHORT_ARGUMENT);
  EXPECT_EQ(call("Sdaxr974", common, Chars<324>()), VERMALIA_SHORT_ARGUMENT);
  EXPECT_EQ(call("Sdaxr974", none, UsageRecord()), VERMALIA_SHORT_ARGUMENT);
  EXPECT_EQ(platform.call_program(platform.context, usage_log, nullptr, 2),
            VERMALIA_WRONG_ARGUMENT_COUNT);
  EXPECT_EQ(call("SHUBA04", common, none, none, none, none, none, none), 0);
  host->flush_logs();
  EXPECT_EQ(log("usage.log"), "");
  EXPECT_EQ(log("errors.log"),
            "2024-03-15 10:30:05 call of \"Sdaxr974\" refused: an argument is too short\n"
            "2024-03-15 10:30:05 call of \"Sdaxr974\" refused: an argument is too short\n"
            "2024-03-15 10:30:05 call of \"Sdaxr974\" refused: an argument is too short\n"
            "2024-03-15 10:30:05 call of \"Sdaxr974\" refused: wrong argument count\n");
}

TEST_F(TheHost, LogsFailuresAndMessagesAndLeavesTheCommonAreaAlone) {
  common.set(CommonArea::message_code, 110518);
  const CommonArea before = common;
  EXPECT_GT(call("SDAXR31", common, NameArgument("OVRMA03"), BinaryWord(2), BinaryWord(18)), 0);
  call("Sdaxr53", common);
  EXPECT_EQ(log("errors.log"),
            "2024-03-15 10:30:05 user 00000001: OVRMA03 operation 2 status 18\n");
  EXPECT_EQ(log("messages.log"), "2024-03-15 10:30:05 user 00000001: message 000110518\n");
  EXPECT_TRUE(common == before);
}

// The log is written a block of 800 records at a time.
TEST_F(TheHost, KeepsUsageRecordsInTheirOrderFromOneBlockToTheNext) {
  std::string expected;
  for (int i = 0; i < 1601; ++i) {
    UsageRecord record;
    record.fill(static_cast<char>('a' + i % 26));
    record.set(UsageRecord::inserts, i);
    call("Sdaxr974", common, record);
    expected += record.text();
  }
  EXPECT_TRUE(log("usage.log") == expected.substr(0, 1600 * 325));
  host->flush_logs();
  EXPECT_TRUE(log("usage.log") == expected);
}

TEST_F(TheHost, KeepsUsageRecordsOfSeveralProcessesWhole) {
  host.reset();
  write_file(root / "logs/usage.log", "the part of a record that a killed process left");
  for (const char mark : {'a', 'b', 'c'}) {
    if (fork_child() != 0) continue;
    host = open_host();
    UsageRecord record;
    record.fill(mark);
    for (int i = 0; i < 5000; ++i) call("Sdaxr974", common, record);
    host.reset();
    _exit(0);
  }
  while (wait(nullptr) > 0) continue;

  const std::string usage = log("usage.log");
  std::map<std::string, int> counts;
  for (size_t at = 0; at < usage.size(); at += 325) ++counts[usage.substr(at, 325)];
  EXPECT_EQ(counts.size(), 3);
  for (const auto& [record, count] : counts) EXPECT_EQ(count, 5000) << record;
}

// Here a folder stands where each log should be, so that it cannot be opened.
TEST_F(TheHost, GivesStandardErrorWhatALogCannotTake) {
  for (const char* name : {"errors.log", "usage.log"}) {
    std::filesystem::create_directory(root / "logs" / name);
  }
  UsageRecord record;
  record.fill('u');
  ::testing::internal::CaptureStderr();
  call("SDAXR31", common, NameArgument("OVRMA03"), BinaryWord(2), BinaryWord(18));
  call("Sdaxr974", common, record);
  call("Sdaxr974", common, record);
  host->flush_logs();
  const std::string stamp = "2024-03-15 10:30:05 ";
  const std::string lost_record = "usage.log: " + stamp + std::string(325, 'u') + "\n";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "errors.log: " + stamp + "user 00000001: OVRMA03 operation 2 status 18\n" +
                "errors.log: " + stamp + "usage.log cannot be written; records lost: 2\n" +
                lost_record + lost_record);
}

// As an administrator may link a log or a local file elsewhere, as root or as the host's user.
TEST_F(TheHost, FollowsTheLinksOfItsOwnUser) {
  const std::filesystem::path elsewhere = folder.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  write_file(elsewhere / "rates.txt", "1.25\r\n");
  std::filesystem::create_symlink(elsewhere / "errors.log", root / "logs/errors.log");
  std::filesystem::create_symlink(elsewhere / "rates.txt", root / "drives/c/qort/rates.txt");

  call("SDAXR31", common, NameArgument("OVRMA03"), BinaryWord(2), BinaryWord(18));
  const vermalia_platform& platform = host->platform();
  constexpr vermalia_file_layout kLines{VERMALIA_FILE_LINES, 4};
  std::string path = R"(C:\QORT\RATES.TXT)";
  std::string line(4, ' ');
  void* file = nullptr;
  EXPECT_EQ(platform.open_file(platform.context, {path.data(), path.size()}, &kLines,
                               VERMALIA_OPEN_INPUT, &file),
            VERMALIA_FILE_OK);
  EXPECT_EQ(platform.use_file(platform.context, file, VERMALIA_FILE_READ_NEXT,
                              {line.data(), line.size()}),
            VERMALIA_FILE_OK);
  platform.close_file(platform.context, file);
  EXPECT_EQ(line, "1.25");
  EXPECT_EQ(contents_of(elsewhere / "errors.log"),
            "2024-03-15 10:30:05 user 00000001: OVRMA03 operation 2 status 18\n");
}

TEST_F(TheHost, EndsTheRunWithItsLogsFlushed) {
  host.reset();
  const auto run = [&] {
    host = open_host();
    call("Sdaxr974", common, UsageRecord());
    host->platform().end_run_unit(host->platform().context, 7);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(log("usage.log").size(), 325);
}

TEST_F(TheHost, SaysWhyItCannotOpen) {
  std::string problem;
  EXPECT_FALSE(Host::open(root / "records.db/below", {}, problem));
  EXPECT_THAT(problem, HasSubstr("records.db/below"));
}

TEST_F(TheHost, TellsTheErrorLogThatItStoppedTheStoreAfterAFailedSync) {
  host.reset();
  vermalia::testing::FailingDisk disk;
  host = open_host();
  disk.fail_sync(1);
  ResultArgument result;
  call("REMOVE", Chars<26>(R"(C:\QORT\DATOS\INTEGRA.DAT)"), result);
  EXPECT_EQ(result.value(), "99");
  EXPECT_EQ(log("errors.log"), "2024-03-15 10:30:05 " + (root / "records.db").string() +
                                   ": a sync failed at a commit, whose outcome is therefore "
                                   "unknown: disk I/O error. This process uses the store no more "
                                   "until the installation is opened again.\n");
  host.reset();
}

// The system opens a file that may not be written for reading, and SQLite says nothing of it.
TEST_F(TheHost, RefusesAStoreThatItCanOnlyRead) {
  host.reset();
  vermalia::testing::FailingDisk disk;
  disk.open_for_reading_only();
  std::string problem;
  EXPECT_FALSE(Host::open(root, {}, problem));
  EXPECT_EQ(problem, "cannot open the database " + (root / "records.db").string() +
                         " for writing: the system opened it for reading only");
}

// A root, whether its group may write it, and what the system's fs.protected_hardlinks reads; then
// what qort_open tells errors.log of it.
struct HardLinkSetting {
  mode_t root;
  const char* setting;
  const char* told;
};

const HardLinkSetting kHardLinkSettings[] = {
    {02770, "0\n",
     "2024-03-15 10:30:05 fs.protected_hardlinks is 0, so any member may give another user's file "
     "a name in this shared root: set it to 1\n"},
    {02770, "1\n", ""},
    {02770, "", ""},  // nothing to read
    {0755, "0\n", ""},
};

// Each open runs in a process that sees a file of the test's in the place of the system's setting.
TEST(AnInstallation, TellsOfHardLinksThatAnyoneMayMakeOnlyWhereItIsShared) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may bind a file over the system's setting";
  for (const HardLinkSetting& setting : kHardLinkSettings) {
    SCOPED_TRACE(::testing::Message() << "root " << std::oct << setting.root << ", setting \""
                                      << setting.setting << "\"");
    const vermalia::testing::TemporaryFolder folder;
    const std::filesystem::path root = folder.path() / "root";
    const std::filesystem::path setting_file = folder.path() / "protected_hardlinks";
    std::filesystem::create_directory(root);
    chmod(root.c_str(), setting.root);
    write_file(setting_file, setting.setting);
    const pid_t opener = vermalia::testing::start_child([&] {
      if (unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount(setting_file.c_str(), "/proc/sys/fs/protected_hardlinks", nullptr, MS_BIND,
                nullptr) != 0) {
        ADD_FAILURE() << "cannot bind a file over the setting: " << std::strerror(errno);
        return false;
      }
      HostOptions options;
      options.clock = [] { return Moment{Date(20240315), Time(10300525)}; };
      std::string problem;
      EXPECT_TRUE(Host::open(root, options, problem)) << problem;
      return true;
    });
    EXPECT_EQ(vermalia::testing::outcome_of(opener), 0);
    const std::filesystem::path errors_log = root / "logs/errors.log";
    EXPECT_EQ(std::filesystem::exists(errors_log) ? contents_of(errors_log) : "", setting.told);
  }
}

TEST(TheClock, FollowsLocalTimeFromOneSecondToTheNext) {
  Clock clock({});
  const auto system_second = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char text[15];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", std::localtime(&now.tv_sec));
    return std::string(text);
  };
  for (int reading = 0; reading < 3; ++reading, usleep(550'000)) {
    const std::string before = system_second();
    const Moment now = clock.now();
    const std::string second = now.date.text() + now.time.text().substr(0, 6);
    EXPECT_TRUE(before <= second && second <= system_second()) << second;
  }
}

}  // namespace
}  // namespace qort
