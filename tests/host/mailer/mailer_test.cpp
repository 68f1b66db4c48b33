#include <fcntl.h>
#include <gmock/gmock.h>

#include "host/services/host_fixture.h"
#include "support/command_output.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vermalia::testing::CommandOutput;

std::string mail_server(const std::string& arguments) {
  return "/usr/bin/python3 '" MAIL_SERVER "' " + arguments;
}

std::string high_bytes() {
  std::string bytes;
  for (int byte = 128; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

class Mailer : public HostFixture {
 protected:
  Mailer() { unsetenv("QORT_MAIL_DELIVERY"); }
  ~Mailer() override { unsetenv("QORT_MAIL_DELIVERY"); }

  bool send(const std::string& subject, const std::string& body) {
    const vermalia_platform& platform = host->platform();
    const char* const argv[] = {R"(\qort\cgi-bin\bmail)",
                                "-s",
                                server.c_str(),
                                "-t",
                                recipient.c_str(),
                                "-f",
                                "vermalia@coop.test",
                                "-h",
                                "-a",
                                subject.c_str(),
                                "-b",
                                body.c_str(),
                                "-c",
                                nullptr};
    return platform.run_mailer(platform.context, argv) == 0;
  }

  std::string as_read(const std::string& name) const {
    return CommandOutput(mail_server(concat("read '", (root / "outbox" / name).string(), "'")))
        .rest();
  }

  void install_mailer(const std::string& script) const {
    const fs::path mailer = root / "drives/c/qort/cgi-bin/bmail";
    write_file(mailer, "#!/bin/sh\n" + script);
    fs::permissions(mailer, fs::perms::owner_all);
  }

  std::string server = "mail.coop.test";
  std::string recipient = "oficial@coop.test";
};

TEST_F(Mailer, NoticesReachTheReaderOfTheOutboxIntact) {
  struct Case {
    std::string subject, body, seen;
  };
  const std::string hostile = "$(touch x) `id`; \"a\" =41\r\n.\r\nQUIT";
  const Case cases[] = {{" Operacion Inusual    ", " El proceso   solicitado  ",
                         "Operacion Inusual|El proceso   solicitado"},
                        {"A\xF1o " + high_bytes() + " fin", high_bytes() + " MU\xA5OZ",
                         "A\xF1o " + high_bytes() + " fin|" + high_bytes() + " MU\xA5OZ"},
                        {"=?utf-8?q?x?=\r\nBcc: spy@else.test", hostile,
                         "=?utf-8?q?x?=  Bcc: spy@else.test|" + hostile}};
  int number = 0;
  for (const auto& [subject, body, seen] : cases) {
    ASSERT_TRUE(send(subject, body)) << log("errors.log");
    EXPECT_EQ(as_read(digits(++number, 8) + ".eml"),
              "vermalia@coop.test|oficial@coop.test|" + seen);
  }
}

TEST_F(Mailer, AnAddressCannotAddAHeader) {
  recipient += "\r\nBcc: spy@else.test";
  EXPECT_FALSE(send("subject", "body"));
  EXPECT_TRUE(fs::is_empty(root / "outbox"));
}

TEST_F(Mailer, DeliversToAMailServerAndSaysWhenItCannot) {
  setenv("QORT_MAIL_DELIVERY", "smtp", 1);
  {
    CommandOutput mailbox(mail_server("serve"));
    server = "127.0.0.1:" + mailbox.line();
    EXPECT_TRUE(send("Operaci\xF3n", ". MU\xD1OZ")) << log("errors.log");
    EXPECT_EQ(mailbox.rest(),
              "vermalia@coop.test|oficial@coop.test|"
              "vermalia@coop.test|oficial@coop.test|Operaci\xF3n|. MU\xD1OZ");
  }
  EXPECT_FALSE(send("nobody", "listens now"));
  EXPECT_THAT(log("errors.log"), HasSubstr("bmail: " + server));
  server = "user@127.0.0.1/path";
  EXPECT_FALSE(send("not", "a server"));
  EXPECT_THAT(log("errors.log"), HasSubstr("is not the name of a server"));
  EXPECT_TRUE(fs::is_empty(root / "outbox"));
}

TEST_F(Mailer, AnInstallationsOwnGetsTheArgumentsAndNoOpenFile) {
  const int inheritable = fcntl(STDERR_FILENO, F_DUPFD, 100);
  install_mailer(
      concat(R"(printf '%s|' "$@" >seen; [ ! -e /proc/$$/fd/)", std::to_string(inheritable), " ]"));
  EXPECT_TRUE(send(" a; b ", "$HOME"));
  EXPECT_EQ(
      contents_of(root / "seen"),
      "-s|mail.coop.test|-t|oficial@coop.test|-f|vermalia@coop.test|-h|-a| a; b |-b|$HOME|-c|");
  close(inheritable);
}

// Each folder from the root down to the mailer, and the mailer, as root gives them to group 3000.
// Where nothing else is said, they belong to root, and only root may write them.
TEST_F(Mailer, RunsAnInstallationsOwnOnlyWhenNoOneElseCouldHavePutItThere) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  install_mailer("echo run >ran");
  constexpr const char* kMailer = "drives/c/qort/cgi-bin/bmail";
  const char* const chain[] = {"", "drives", "drives/c", "drives/c/qort", "drives/c/qort/cgi-bin"};
  struct Change {
    const char* place;
    mode_t mode;
    uid_t owner = 0;
  };
  struct Case {
    std::vector<Change> changes;
    std::string refusal;  // after the root's path
  };
  const Case cases[] = {
      {{}, ""},
      {{{"", 03770}, {"drives/c/qort", 03770}, {kMailer, 0755}}, ""},
      {{{"", 02770}, {"drives/c/qort", 03770}}, " may be written by other users"},
      {{{"", 03770}, {"drives/c/qort/cgi-bin", 02770}},
       "/drives/c/qort/cgi-bin may be written by other users"},
      {{{kMailer, 0770}}, "/drives/c/qort/cgi-bin/bmail may be written by other users"},
      {{{kMailer, 0700, 2001}}, "/drives/c/qort/cgi-bin/bmail belongs to user 2001"},
  };
  const auto give = [&](const char* place, mode_t mode, uid_t owner, gid_t group) {
    chown((root / place).c_str(), owner, group);
    chmod((root / place).c_str(), mode);
  };
  for (const auto& [changes, refusal] : cases) {
    for (const char* chained : chain) give(chained, 0755, 0, 0);
    give(kMailer, 0700, 0, 0);
    for (const auto& [place, mode, owner] : changes) give(place, mode, owner, 3000);
    fs::remove(root / "logs/errors.log");
    fs::remove(root / "ran");
    SCOPED_TRACE(refusal);
    EXPECT_EQ(send("subject", "body"), refusal.empty());
    EXPECT_EQ(fs::exists(root / "ran"), refusal.empty());
    EXPECT_EQ(log("errors.log"),
              refusal.empty()
                  ? ""
                  : R"(2024-03-15 10:30:05 the mailer \qort\cgi-bin\bmail is not run: )" +
                        root.string() + refusal + "\n");
  }
}

TEST_F(Mailer, OneThatHangsIsEnded) {
  host = open_host({.mailer_time_limit = std::chrono::milliseconds(50)});
  install_mailer("sleep 1000");
  EXPECT_FALSE(send("subject", "body"));
  EXPECT_THAT(log("errors.log"), HasSubstr("ran out of time"));
}

}  // namespace
}  // namespace qort
