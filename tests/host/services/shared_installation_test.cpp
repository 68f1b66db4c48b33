// An installation that system users share through a group, in which one of them puts links, hard
// links, FIFOs and programs where another user's host will next open or run a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <regex>
#include <thread>

#include "host_fixture.h"
#include "support/child_processes.h"
#include "support/group_members.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vermalia::testing::give;
using vermalia::testing::kPlanter;
using vermalia::testing::kRoot;
using vermalia::testing::kStaff;
using vermalia::testing::kTeller;
using vermalia::testing::outcome_of;
using vermalia::testing::shared_with_children;
using vermalia::testing::start_as;
using vermalia::testing::SystemUser;
using vermalia::testing::TemporaryFolder;
using vermalia::testing::wait_for;

constexpr vermalia_file_layout kLines{VERMALIA_FILE_LINES, 40};

// A victim's host, open on the installation at `root`, and its signed-on user.
struct Desk {
  const Host& host;
  CommonArea& common;
  const fs::path& root;
};

// What the planter puts at a place: the victim's secret is a file that only she may use, in a
// folder of her own.
// A second name is that of a link of root's beside the root, as `ln -P` gives it.
enum class Plant {
  link_to_the_secret,
  link_to_its_folder,
  hard_link_to_the_secret,
  fifo,
  script,
  second_name_of_roots_link_to_the_secret,
  second_name_of_roots_link_to_its_folder,
};

std::string_view name_of(Plant plant) {
  constexpr std::string_view kNames[] = {"a link to the secret",
                                         "a link to its folder",
                                         "a hard link to the secret",
                                         "a FIFO",
                                         "a script",
                                         "a second name of root's link to the secret",
                                         "a second name of root's link to its folder"};
  return kNames[static_cast<size_t>(plant)];
}

// Only root may give a name to a file, or a link, that the planter may not use, as anyone may with
// fs.protected_hardlinks off.
bool is_a_second_name(Plant plant) {
  return plant == Plant::hard_link_to_the_secret ||
         plant == Plant::second_name_of_roots_link_to_the_secret ||
         plant == Plant::second_name_of_roots_link_to_its_folder;
}

// Root's link beside the root, to `target`, and a second name of it at `place`.
void give_roots_link_a_name(const fs::path& target, const fs::path& root, const fs::path& place) {
  const fs::path link = root.parent_path() / "root's link";
  fs::create_symlink(target, link);
  EXPECT_EQ(linkat(AT_FDCWD, link.c_str(), AT_FDCWD, place.c_str(), 0), 0) << place;
}

// A link of root's that an administrator put in the place of a folder of the root, to a folder
// that the group may write, "<outside>" beside the root or "<root>/..." within it.
struct AdministratorsLink {
  const char* place = nullptr;
  const char* target = nullptr;
};

// What a victim's host does or says, once the planter has been at work at `place`.
struct Case {
  const char* place;
  Plant plant;
  std::function<std::string(Desk& desk)> act;
  std::string answer;  // what `act` gives, or why the installation cannot be opened
  std::string standard_error;
  bool is_planted_while_open = false;
  AdministratorsLink administrators_link = {};
};

// Whatever stands at the place, even a folder, makes way for what is planted.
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
    case Plant::second_name_of_roots_link_to_the_secret:
      return give_roots_link_a_name(secret, root, place);
    case Plant::second_name_of_roots_link_to_its_folder:
      return give_roots_link_a_name(secret.parent_path(), root, place);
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

// Writes a record into the local file at `path`, or reads one. Gives the status of the open, and
// after a 0 the record read.
std::string use_local_file(Desk& desk, std::string path, vermalia_open_mode mode,
                           const vermalia_file_layout& layout = kLines) {
  const vermalia_platform& platform = desk.host.platform();
  void* file = nullptr;
  const int status =
      platform.open_file(platform.context, {path.data(), path.size()}, &layout, mode, &file);
  if (status != VERMALIA_FILE_OK) return std::to_string(status);
  std::string line = padded("written", layout.record_length);
  const bool is_output = mode == VERMALIA_OPEN_OUTPUT;
  platform.use_file(platform.context, file,
                    is_output ? VERMALIA_FILE_WRITE : VERMALIA_FILE_READ_NEXT,
                    {line.data(), line.size()});
  platform.close_file(platform.context, file);
  return concat("0 ", trim_right(line));
}

std::string write_an_export(Desk& desk) {
  return use_local_file(desk, R"(C:\QORT\EXPORTAR\REPORTE.TXT)", VERMALIA_OPEN_OUTPUT);
}
std::string read_parameters(Desk& desk) {
  return use_local_file(desk, R"(C:\PARAMETR\PARAMETROS.TXT)", VERMALIA_OPEN_INPUT);
}

const std::string kStamp = "2024-03-15 10:30:05 ";
const std::string kFailureLine = kStamp + "user 00000001: OVRMA03 operation 2 status 18\n";
const std::string kReportedFailure = "errors.log: " + kFailureLine;
const std::string kNotSent =
    R"(notice "subject" to oficial@coop.test not sent: the mailer \qort\cgi-bin\bmail )";
const std::string kLostUse = "usage.log: " + kStamp + std::string(UsageRecord::kSize, 'u') + "\n";

// Ours begins its own line with the system's time, not with the host's of the tests: it is read as
// "<time>".
std::string send_a_notice_and_read_the_error_log(Desk& desk) {
  const std::string outcome = send_a_notice(desk);
  static const std::regex kOursStamp(R"((^|\n)[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} bmail: )");
  return outcome + ": " +
         std::regex_replace(contents_of(desk.root / "logs/errors.log"), kOursStamp,
                            "$1<time> bmail: ");
}

// What ours says of a notice that it cannot put in the outbox, which it names from its working
// folder, the root; and then what the host says of ours.
const std::string kNotKept =
    R"(not sent: <time> bmail: notice "subject" to oficial@coop.test not kept: )"
    "cannot create a file in the outbox: ./outbox";
const std::string kOursFailed =
    kStamp + R"(the mailer \qort\cgi-bin\bmail failed with exit code 1)" + "\n";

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
    {"outbox", Plant::link_to_its_folder, send_a_notice_and_read_the_error_log,
     kNotKept + " is a link owned by user 2001\n" + kOursFailed, "", true},
    {"outbox", Plant::hard_link_to_the_secret, send_a_notice_and_read_the_error_log,
     kNotKept + ": Not a directory\n" + kOursFailed, "", true},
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
    {"logs/errors.log", Plant::second_name_of_roots_link_to_the_secret, report_a_failure, "",
     kReportedFailure},
    {kOutputFile, Plant::second_name_of_roots_link_to_the_secret, write_an_export, "30", ""},
    {"drives/c/qort/exportar", Plant::second_name_of_roots_link_to_its_folder, write_an_export,
     "30", "", true},
    {"logs/errors.log",
     Plant::link_to_the_secret,
     report_a_failure,
     "",
     kReportedFailure,
     false,
     {"logs", "<outside>"}},
    {"logs/usage.log",
     Plant::link_to_the_secret,
     log_a_use,
     "",
     kLostUse,
     false,
     {"logs", "<outside>"}},
    {kOutputFile,
     Plant::link_to_the_secret,
     write_an_export,
     "30",
     "",
     false,
     {"drives/c/qort/exportar", "<root>/drives/c/comun"}},
    {kInputFile,
     Plant::link_to_the_secret,
     read_parameters,
     "30",
     "",
     false,
     {"drives/c/parametr", "<root>/drives/c/comun"}},
};

// `text` with each `mark` replaced by `path`.
std::string with(std::string_view mark, const fs::path& path, std::string text) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), path.string());
  }
  return text;
}

// What a case expects, where "<root>" stands for the installation's folder.
std::string with_root(const fs::path& root, std::string text) {
  return with("<root>", root, std::move(text));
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

  // A root that root has opened, and so made its folders and store, laid out for the group as
  // docs/hosting.md says.
  static void lay_out_for_the_group(const fs::path& root) {
    share(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) share(entry.path());
    for (const char* sticky : {"", "drives/c/qort"}) give(root / sticky, 0, kStaff, 03770);
    for (const char* closed : {"drives", "drives/c"}) give(root / closed, 0, kStaff, 02750);
    give(root / "drives/c/qort/cgi-bin", 0, 0, 0755);
  }

  // What the folder of the secret holds.
  std::vector<std::string> private_files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(secret.parent_path())) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  // Lays the case's link of root's, if it has one, to a folder that root shares with the group.
  void lay(const AdministratorsLink& link) const {
    if (!link.place) return;
    const fs::path target = with("<outside>", outside, with_root(root, link.target));
    fs::create_directories(target);
    share(target);
    fs::rename(root / link.place, root / "moved away by the administrator");
    fs::create_symlink(target, root / link.place);
  }

  static constexpr std::string_view kSecret = "what only she may know\n";

  TemporaryFolder folder;
  fs::path root = folder.path() / "root";
  fs::path secret = folder.path() / "private/secret";
  fs::path outside = folder.path() / "outside";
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
    shared.lay(play.administrators_link);
    const auto is_open = shared_with_children<std::atomic<bool>>();
    const auto is_planted = shared_with_children<std::atomic<bool>>();
    const auto put_in_place = [&] {
      const pid_t planter = start_as(is_a_second_name(play.plant) ? kRoot : kPlanter, [&] {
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
      const char* const linked = planted.administrators_link.place;
      SCOPED_TRACE(concat(planted.place, ", ", name_of(planted.plant),
                          planted.is_planted_while_open ? ", while the host is open" : "",
                          linked ? concat(", where root has linked ", linked) : "", ", for user ",
                          std::to_string(victim->id)));
      play(planted, *victim);
    }
  }
}

// An installation that root has opened, and so made its folders and store, and then laid out for
// the group as docs/hosting.md says. Every process makes what it makes with umask 022.
struct GroupsInstallation {
  GroupsInstallation() {
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    work_as(kRoot, [](Desk&) { return std::vector<std::string>{}; });
    SharedInstallation::lay_out_for_the_group(root);
  }

  // Runs `work` on the installation, opened by the name `opened_as`, in a process of `user`, which
  // must give `answers` and say nothing on standard error.
  void work_as(const SystemUser& user, const std::function<std::vector<std::string>(Desk&)>& work,
               const std::vector<std::string>& answers = {}, const fs::path& opened_as = {}) const {
    const pid_t worker = start_as(user, [&] {
      umask(022);
      ::testing::internal::CaptureStderr();
      std::string problem;
      auto opened = open_host(opened_as.empty() ? root : opened_as, problem);
      EXPECT_TRUE(opened) << problem;
      if (opened) {
        CommonArea common;
        opened->sign_on(common);
        Desk desk{*opened, common, root};
        EXPECT_EQ(work(desk), answers);
      }
      opened.reset();
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
      return true;
    });
    EXPECT_EQ(outcome_of(worker), 0) << "user " << user.id;
  }

  mode_t mode_of(std::string_view place) const {
    struct stat facts {};
    EXPECT_EQ(stat((root / place).c_str(), &facts), 0) << place;
    return facts.st_mode & ALLPERMS;
  }

  TemporaryFolder folder;
  fs::path root = folder.path() / "root";
};

const vermalia_file_layout kRecords{VERMALIA_FILE_RECORDS, 40, 0};
const vermalia_file_layout kIndexed{VERMALIA_FILE_INDEXED, 40, 8};

// Makes or writes anew each kind of file that the host makes.
std::vector<std::string> make_one_of_each(Desk& desk) {
  const vermalia_platform& platform = desk.host.platform();
  std::string folder = R"(C:\QORT\EXPORTAR\MENSUAL)";
  const bool made = platform.create_folder(platform.context, {folder.data(), folder.size()}) == 0;
  return {report_a_failure(desk),
          write_an_export(desk),
          use_local_file(desk, R"(C:\QORT\EXPORTAR\REPORTE.DAT)", VERMALIA_OPEN_OUTPUT, kIndexed),
          use_local_file(desk, R"(C:\QORT\SUCAVE\CAPTURA.TXT)", VERMALIA_OPEN_OUTPUT, kRecords),
          made ? use_local_file(desk, concat(folder, R"(\REPORTE.TXT)"), VERMALIA_OPEN_OUTPUT)
               : "no folder",
          print_a_line(desk),
          send_a_notice(desk)};
}

TEST_F(ASharedInstallation, LetsEachMemberUseWhatAnotherMadeWhateverTheUmask) {
  const std::vector<std::string> answers{"",          "0 written", "0 written", "0 written",
                                         "0 written", "0",         "sent"};
  const char* const made[] = {"logs/errors.log",
                              "drives/c/qort/exportar/reporte.txt",
                              "drives/c/qort/exportar/reporte.dat",
                              "drives/c/qort/exportar/reporte.idx",
                              "drives/c/qort/sucave/captura.txt",
                              "drives/c/qort/exportar/mensual/reporte.txt",
                              "printed/00000001.txt",
                              "outbox/00000001.eml"};
  for (const SystemUser* maker : {&kRoot, &kPlanter}) {
    SCOPED_TRACE(concat("made by user ", std::to_string(maker->id)));
    const GroupsInstallation installation;
    installation.work_as(*maker, make_one_of_each, answers);
    for (const char* file : made) EXPECT_EQ(installation.mode_of(file), 0664) << file;
    EXPECT_EQ(installation.mode_of("drives/c/qort/exportar/mensual"), 02775);
    // The way to the root is the system's, even through a member's link.
    const fs::path linked_root = installation.folder.path() / "linked root";
    fs::create_symlink(installation.root, linked_root);
    lchown(linked_root.c_str(), kPlanter.id, kPlanter.id);
    installation.work_as(kTeller, make_one_of_each, answers, linked_root);
    EXPECT_EQ(contents_of(installation.root / "logs/errors.log"), kFailureLine + kFailureLine);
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
    SharedInstallation::lay_out_for_the_group(root);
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

// A file that the victim's host writes, or that SQLite opens for it, and what the host does then.
struct WrittenFile {
  const char* place;
  std::function<std::string(Desk& desk)> act;  // once the host is open on a new store
};

std::string nothing_more(Desk& /*desk*/) { return ""; }

const WrittenFile kWrittenFiles[] = {
    {"records.db", nothing_more},     {"records.db-wal", nothing_more},
    {"records.db-shm", nothing_more}, {"records.db-journal", nothing_more},
    {"records.db-ids", nothing_more}, {"logs/errors.log", report_a_failure},
    {kOutputFile, write_an_export},
};

// What the victim's own file, which only she may use, is and holds.
struct Facts {
  std::string contents;
  mode_t mode;
  uid_t owner;
  gid_t group;

  friend bool operator==(const Facts&, const Facts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Facts& facts) {
    return out << facts.contents.size() << " bytes, mode " << std::oct << facts.mode << std::dec
               << ", owner " << facts.owner << ":" << facts.group;
  }
};

Facts facts_of(const fs::path& file) {
  struct stat facts {};
  EXPECT_EQ(stat(file.c_str(), &facts), 0) << file;
  return {contents_of(file), facts.st_mode & ALLPERMS, facts.st_uid, facts.st_gid};
}

// The member gives the victim's own file, outside the root, the name of a file that the victim's
// host writes, and takes that name away again, over and over, while the host makes a new store,
// opens it and writes. A file that the host opened under that name may have lost its second name
// by the time that its links are counted. Only root may link a file that the member may not use, as
// anyone may with fs.protected_hardlinks off.
TEST_F(ASharedInstallation, WritesNoFileThatAMemberGaveASecondNameAndTookItAwayAgain) {
  constexpr int kOpens = 200;
  for (const SystemUser* victim : {&kRoot, &kTeller}) {
    for (const WrittenFile& written : kWrittenFiles) {
      SCOPED_TRACE(concat(written.place, ", for user ", std::to_string(victim->id)));
      const SharedInstallation shared(*victim);
      write_file(shared.secret,
                 "");  // so that SQLite would make a store of it, and any write shows
      const Facts before = facts_of(shared.secret);
      const fs::path name = shared.root / written.place;
      const auto is_done = shared_with_children<std::atomic<bool>>();
      const pid_t member = start_as(kRoot, [&] {
        while (!is_done->load()) {
          link(shared.secret.c_str(), name.c_str());
          unlink(name.c_str());
        }
        return true;
      });
      const pid_t host = start_as(*victim, [&] {
        for (int open = 0; open < kOpens && facts_of(shared.secret) == before; ++open) {
          for (const char* file : {"records.db", "records.db-ids", "records.db-queue"}) {
            fs::remove(shared.root / file);
          }
          std::string problem;
          auto opened = open_host(shared.root, problem);
          if (!opened) continue;
          CommonArea common;
          opened->sign_on(common);
          Desk desk{*opened, common, shared.root};
          written.act(desk);
        }
        return true;
      });
      EXPECT_EQ(outcome_of(host), 0);
      is_done->store(true);
      EXPECT_EQ(outcome_of(member), 0);
      EXPECT_EQ(facts_of(shared.secret), before);
      EXPECT_EQ(fs::hard_link_count(shared.secret), 1);
      EXPECT_EQ(shared.private_files(), std::vector<std::string>{"secret"});
    }
  }
}

// Root and two members, each under umask 022, who make the same new files or folders at the same
// moments, so that each is often the first to make one that the others are opening.
const SystemUser* const kMakersAtOnce[] = {&kRoot, &kPlanter, &kTeller};
constexpr int kMakers = 3;

// Runs `work` for each round in a process of each maker, once `begin` has given it what it needs,
// all of them starting each round together.
void make_at_once(
    int rounds, const std::function<void(int round)>& work,
    const std::function<void()>& begin = [] {}) {
  const auto arrived = shared_with_children<std::atomic<int>>();
  vermalia::testing::expect_each_succeeds(kMakers, [&](int maker) {
    const SystemUser& user = *kMakersAtOnce[maker];
    if (!vermalia::testing::become(user.id, user.id, user.groups)) return false;
    umask(022);
    begin();
    for (int round = 0; round < rounds; ++round) {
      ++*arrived;
      // A maker that has ended early stops the others, though not at once.
      const auto given_up = std::chrono::steady_clock::now() + 60s;
      while (arrived->load() < kMakers * (round + 1)) {
        if (std::chrono::steady_clock::now() > given_up) return false;
      }
      work(round);
    }
    return true;
  });
}

// Each new export, and errors.log in every other round, is there with the group's bits from the
// moment that the others can open it. In the rounds between, everyone removes the log. A line that
// the log refuses goes to standard error.
TEST_F(ASharedInstallation, ServesEveryMemberWhoMakesTheSameNewFileAtOnce) {
  constexpr int kRounds = 80;
  const GroupsInstallation installation;
  std::unique_ptr<Host> opened;
  CommonArea common;
  const auto open = [&] {
    ::testing::internal::CaptureStderr();
    std::string problem;
    opened = open_host(installation.root, problem);
    EXPECT_TRUE(opened) << problem;
    if (opened) opened->sign_on(common);
  };
  make_at_once(
      kRounds,
      [&](int round) {
        if (!opened) return;
        Desk desk{*opened, common, installation.root};
        const std::string path = concat(R"(C:\QORT\EXPORTAR\R)", std::to_string(round), ".TXT");
        EXPECT_EQ(use_local_file(desk, path, VERMALIA_OPEN_OUTPUT), "0 written") << path;
        if (round % 2 == 0) {
          report_a_failure(desk);
        } else {
          fs::remove(installation.root / "logs/errors.log");
        }
        if (round == kRounds - 1) {
          opened.reset();
          EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        }
      },
      open);
  EXPECT_EQ(installation.mode_of("drives/c/qort/exportar/r0.txt"), 0664);
}

// The folders that qort_open makes, on an empty root that the group may write.
TEST_F(ASharedInstallation, OpensForEveryMemberWhoMakesItsFoldersAtOnce) {
  constexpr int kRoots = 30;
  TemporaryFolder folder;
  fs::permissions(folder.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const auto root_of = [&](int round) { return folder.path() / std::to_string(round); };
  for (int round = 0; round < kRoots; ++round) {
    fs::create_directory(root_of(round));
    give(root_of(round), 0, kStaff, 02770);
  }
  make_at_once(kRoots, [&](int round) {
    std::string problem;
    EXPECT_TRUE(open_host(root_of(round), problem)) << problem;
  });
  for (int round = 0; round < kRoots; ++round) {
    for (const auto& entry : fs::recursive_directory_iterator(root_of(round))) {
      if (entry.is_directory()) {
        EXPECT_EQ(fs::status(entry).permissions() & fs::perms::group_all, fs::perms::group_all)
            << entry.path();
      }
    }
  }
}

}  // namespace
}  // namespace qort
