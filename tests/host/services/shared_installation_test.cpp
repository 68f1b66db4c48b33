// An installation that system users share through a group, in which one of them puts links, hard
// links, FIFOs and programs where another user's host will next open or run a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "host_fixture.h"
#include "support/child_processes.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vermalia::testing::give;
using vermalia::testing::outcome_of;
using vermalia::testing::shared_with_children;
using vermalia::testing::start_as;
using vermalia::testing::SystemUser;
using vermalia::testing::TemporaryFolder;
using vermalia::testing::wait_for;

constexpr gid_t kStaff = 3000;
const SystemUser kPlanter{2001, {kStaff}};
const SystemUser kRoot{0, {}};
const SystemUser kTeller{2002, {kStaff}};

constexpr vermalia_file_layout kLines{VERMALIA_FILE_LINES, 40};

// A victim's host, open on the installation at `root`, and its signed-on user.
struct Desk {
  const Host& host;
  CommonArea& common;
  const fs::path& root;
};

// What the planter puts at a place: the victim's secret is a file that only she may use, in a
// folder of her own.
enum class Plant { link_to_the_secret, link_to_its_folder, hard_link_to_the_secret, fifo, script };

std::string_view name_of(Plant plant) {
  constexpr std::string_view kNames[] = {"a link to the secret", "a link to its folder",
                                         "a hard link to the secret", "a FIFO", "a script"};
  return kNames[static_cast<size_t>(plant)];
}

// What a victim's host does or says, once the planter has been at work at `place`.
struct Case {
  const char* place;
  Plant plant;
  std::function<std::string(Desk& desk)> act;
  std::string answer;  // what `act` gives, or why the installation cannot be opened
  std::string standard_error;
  bool is_planted_while_open = false;
};

// Whatever stands at the place, even a folder, makes way for what is planted. Only root may make
// a hard link to a file that the planter may not use, as anyone may with fs.protected_hardlinks
// off.
void plant(const Case& planted, const fs::path& root, const fs::path& secret) {
  const fs::path place = root / planted.place;
  if (fs::is_directory(place)) fs::rename(place, root / "moved away");
  fs::remove(place);
  switch (planted.plant) {
    case Plant::link_to_the_secret:
      return fs::create_symlink(secret, place);
    case Plant::link_to_its_folder:
      return fs::create_symlink(secret.parent_path(), place);
    case Plant::hard_link_to_the_secret:
      return fs::create_hard_link(secret, place);
    case Plant::fifo:
      mkfifo(place.c_str(), 0);
      chmod(place.c_str(), 0660);
      return;
    case Plant::script:
      write_file(place, "#!/bin/sh\necho run >>'" + secret.string() + "'\n");
      chmod(place.c_str(), 0770);
      return;
  }
}

std::string report_a_failure(Desk& desk) {
  call_on(desk.host, "SDAXR31", desk.common, NameArgument("OVRMA03"), BinaryWord(2),
          BinaryWord(18));
  return "";
}

std::string log_a_use(Desk& desk) {
  UsageRecord record;
  record.fill('u');
  call_on(desk.host, "Sdaxr974", desk.common, record);
  return "";
}

std::string print_a_line(Desk& desk) {
  PrintServiceBlock block;
  block.set_text(concat(padded("DEPOSITO", 200), padded("a line", 300), "01"));
  call_on(desk.host, "Impresoras", desk.common, block);
  return std::string(1, desk.common[CommonArea::error_flag]);
}

std::string send_a_notice(Desk& desk) {
  const char* const argv[] = {R"(\qort\cgi-bin\bmail)",
                              "-s",
                              "mail.coop.test",
                              "-t",
                              "oficial@coop.test",
                              "-f",
                              "vermalia@coop.test",
                              "-h",
                              "-a",
                              "subject",
                              "-b",
                              "body",
                              "-c",
                              nullptr};
  const vermalia_platform& platform = desk.host.platform();
  return platform.run_mailer(platform.context, argv) == 0 ? "sent" : "not sent";
}

// Writes a line into an export, or reads one from a file of parameters. Gives the status of the
// open, and after a 0 the line read.
std::string use_local_file(Desk& desk, vermalia_open_mode mode) {
  const vermalia_platform& platform = desk.host.platform();
  std::string path = mode == VERMALIA_OPEN_OUTPUT ? R"(C:\QORT\EXPORTAR\REPORTE.TXT)"
                                                  : R"(C:\PARAMETR\PARAMETROS.TXT)";
  void* file = nullptr;
  const int status =
      platform.open_file(platform.context, {path.data(), path.size()}, &kLines, mode, &file);
  if (status != VERMALIA_FILE_OK) return std::to_string(status);
  std::string line = padded("written", kLines.record_length);
  const bool is_output = mode == VERMALIA_OPEN_OUTPUT;
  platform.use_file(platform.context, file,
                    is_output ? VERMALIA_FILE_WRITE : VERMALIA_FILE_READ_NEXT,
                    {line.data(), line.size()});
  platform.close_file(platform.context, file);
  return concat("0 ", trim_right(line));
}

std::string write_an_export(Desk& desk) { return use_local_file(desk, VERMALIA_OPEN_OUTPUT); }
std::string read_parameters(Desk& desk) { return use_local_file(desk, VERMALIA_OPEN_INPUT); }

const std::string kStamp = "2024-03-15 10:30:05 ";
const std::string kReportedFailure =
    "errors.log: " + kStamp + "user 00000001: OVRMA03 operation 2 status 18\n";
const std::string kNotSent =
    R"(notice "subject" to oficial@coop.test not sent: the mailer \qort\cgi-bin\bmail )";
const std::string kLostUse = "usage.log: " + kStamp + std::string(UsageRecord::kSize, 'u') + "\n";

std::string send_a_notice_and_read_the_error_log(Desk& desk) {
  const std::string outcome = send_a_notice(desk);
  return outcome + ": " + contents_of(desk.root / "logs/errors.log");
}

constexpr const char* kOutputFile = "drives/c/qort/exportar/reporte.txt";
constexpr const char* kInputFile = "drives/c/parametr/parametros.txt";

const Case kCases[] = {
    {"logs/usage.log", Plant::link_to_the_secret, log_a_use, "", kLostUse},
    {"logs/errors.log", Plant::link_to_the_secret, report_a_failure, "", kReportedFailure},
    {"logs", Plant::link_to_its_folder, report_a_failure,
     "cannot make <root>/logs: <root>/logs is a link owned by user 2001", ""},
    {"logs", Plant::link_to_its_folder, log_a_use, "",
     "errors.log: " + kStamp + "usage.log cannot be written; records lost: 1\n" + kLostUse, true},
    {"printed", Plant::link_to_its_folder, print_a_line, "1", "", true},
    {"outbox", Plant::link_to_its_folder, send_a_notice, "not sent", "", true},
    {"logs/errors.log", Plant::link_to_the_secret, send_a_notice, "not sent",
     "errors.log: " + kStamp + kNotSent +
         R"(cannot be started: <root>/logs/errors.log is a link owned by user 2001; kept as )"
         "outbox/00000001.eml\n"},
    {kOutputFile, Plant::link_to_the_secret, write_an_export, "30", ""},
    {kInputFile, Plant::link_to_the_secret, read_parameters, "30", ""},
    {"drives/c/qort/cgi-bin/bmail", Plant::script, send_a_notice_and_read_the_error_log,
     "not sent: " + kStamp + kNotSent +
         "is not run: <root> may be written by other users; kept as outbox/00000001.eml\n",
     ""},
    {"logs/usage.log", Plant::fifo, log_a_use, "", kLostUse},
    {kInputFile, Plant::fifo, read_parameters, "30", ""},
    {"logs/errors.log", Plant::hard_link_to_the_secret, report_a_failure, "", kReportedFailure},
    {kOutputFile, Plant::hard_link_to_the_secret, write_an_export, "30", ""},
};

// What a case expects, where "<root>" stands for the installation's folder.
std::string with_root(const fs::path& root, std::string text) {
  constexpr std::string_view kMark = "<root>";
  for (size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at)) {
    text.replace(at, kMark.size(), root.string());
  }
  return text;
}

// An installation that root has made and shared with group 3000: its folders are 2770, and every
// file may be written by the group. Its victim has a secret: a file that only she may use, in a
// folder of her own.
struct SharedInstallation {
  explicit SharedInstallation(const SystemUser& victim) {
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::string problem;
    if (!Host::open(root, {}, problem)) throw std::runtime_error(problem);
    share(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) share(entry.path());
    fs::create_directory(secret.parent_path());
    write_file(secret, kSecret);
    give(secret.parent_path(), victim.id, victim.id, 0700);
    give(secret, victim.id, victim.id, 0600);
  }

  static void share(const fs::path& file) {
    give(file, 0, kStaff, fs::is_directory(file) ? 02770 : 0660);
  }

  // What the folder of the secret holds.
  std::vector<std::string> private_files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(secret.parent_path())) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  static constexpr std::string_view kSecret = "what only she may know\n";

  TemporaryFolder folder;
  fs::path root = folder.path() / "root";
  fs::path secret = folder.path() / "private/secret";
};

std::unique_ptr<Host> open_host(const fs::path& root, std::string& problem) {
  HostOptions options;
  options.clock = [] { return Moment{Date(20240315), Time(10300525)}; };
  return Host::open(root, options, problem);
}

class ASharedInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root may act as other system users";
  }

  // Plays the case in a fresh installation, with the host of `victim`, which must do as expected
  // and leave the secret alone.
  static void play(const Case& play, const SystemUser& victim) {
    const SharedInstallation shared(victim);
    const auto is_open = shared_with_children<std::atomic<bool>>();
    const auto is_planted = shared_with_children<std::atomic<bool>>();
    const auto put_in_place = [&] {
      const bool is_hard_link = play.plant == Plant::hard_link_to_the_secret;
      const pid_t planter = start_as(is_hard_link ? kRoot : kPlanter, [&] {
        plant(play, shared.root, shared.secret);
        return true;
      });
      EXPECT_EQ(outcome_of(planter), 0);
      is_planted->store(true);
    };
    if (!play.is_planted_while_open) put_in_place();
    const pid_t host = start_as(victim, [&] {
      alarm(10);  // a host that waits on a FIFO ends here, and fails the case
      ::testing::internal::CaptureStderr();
      std::string problem;
      auto opened = open_host(shared.root, problem);
      is_open->store(true);
      std::string answer = problem;
      if (opened && wait_for(*is_planted)) {
        CommonArea common;
        opened->sign_on(common);
        Desk desk{*opened, common, shared.root};
        answer = play.act(desk);
      }
      opened.reset();
      const std::string standard_error = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(answer, with_root(shared.root, play.answer));
      EXPECT_EQ(standard_error, with_root(shared.root, play.standard_error));
      return true;
    });
    if (play.is_planted_while_open && wait_for(*is_open)) put_in_place();
    EXPECT_EQ(outcome_of(host), 0);
    EXPECT_EQ(contents_of(shared.secret), SharedInstallation::kSecret);
    EXPECT_EQ(shared.private_files(), std::vector<std::string>{"secret"});
  }
};

TEST_F(ASharedInstallation, LeadsNoMembersHostToAFileThatAnotherMemberPlanted) {
  for (const SystemUser* victim : {&kRoot, &kTeller}) {
    for (const Case& planted : kCases) {
      SCOPED_TRACE(concat(planted.place, ", ", name_of(planted.plant),
                          planted.is_planted_while_open ? ", while the host is open" : "",
                          ", for user ", std::to_string(victim->id)));
      play(planted, *victim);
    }
  }
}

// Root's installation at pub/qort, laid out as the documents say, with a mailer of its own that
// notes in its working folder that it ran. Any member may rename what pub holds.
struct InstallationInAPublicFolder {
  InstallationInAPublicFolder() {
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(root.parent_path());
    give(root.parent_path(), 0, kStaff, 02770);
    std::string problem;
    if (!Host::open(root, {}, problem)) throw std::runtime_error(problem);
    SharedInstallation::share(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      SharedInstallation::share(entry.path());
    }
    for (const char* place : {"", "drives/c/qort"}) give(root / place, 0, kStaff, 03770);
    for (const char* place : {"drives", "drives/c"}) give(root / place, 0, kStaff, 02750);
    give(root / "drives/c/qort/cgi-bin", 0, 0, 0755);
    install_mailer(root, "checked");
  }

  static void install_mailer(const fs::path& root, const std::string& word) {
    write_file(root / "drives/c/qort/cgi-bin/bmail", "#!/bin/sh\necho " + word + " >>ran\n");
    chmod((root / "drives/c/qort/cgi-bin/bmail").c_str(), 0755);
  }

  TemporaryFolder folder;
  fs::path root = folder.path() / "pub/qort";
  fs::path moved = folder.path() / "pub/moved";
};

// While a member's host runs, the planter renames the root and makes a root of its own at its name,
// with a mailer. The next notice runs the mailer that was checked, in the root that the host has
// open.
TEST_F(ASharedInstallation, RunsTheMailerThatWasCheckedWhateverTakesTheRootsName) {
  for (const SystemUser* victim : {&kRoot, &kTeller}) {
    SCOPED_TRACE(concat("for user ", std::to_string(victim->id)));
    const InstallationInAPublicFolder installation;
    const auto is_open = shared_with_children<std::atomic<bool>>();
    const auto is_planted = shared_with_children<std::atomic<bool>>();
    const pid_t host = start_as(*victim, [&] {
      std::string problem;
      const auto opened = open_host(installation.root, problem);
      is_open->store(true);
      if (!opened || !wait_for(*is_planted)) return false;
      CommonArea common;
      opened->sign_on(common);
      Desk desk{*opened, common, installation.root};
      EXPECT_EQ(send_a_notice_and_read_the_error_log(desk), "sent: ");
      return true;
    });
    ASSERT_TRUE(wait_for(*is_open));
    const pid_t planter = start_as(kPlanter, [&] {
      fs::rename(installation.root, installation.moved);
      fs::create_directories(installation.root / "drives/c/qort/cgi-bin");
      InstallationInAPublicFolder::install_mailer(installation.root, "planted");
      return true;
    });
    EXPECT_EQ(outcome_of(planter), 0);
    is_planted->store(true);
    EXPECT_EQ(outcome_of(host), 0);
    EXPECT_EQ(contents_of(installation.moved / "ran"), "checked\n");
    EXPECT_FALSE(fs::exists(installation.root / "ran"));
  }
}

}  // namespace
}  // namespace qort
