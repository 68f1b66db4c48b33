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

TEST_F(Mailer, OneThatHangsIsEnded) {
  host = open_host({.mailer_time_limit = std::chrono::milliseconds(50)});
  install_mailer("sleep 1000");
  EXPECT_FALSE(send("subject", "body"));
  EXPECT_THAT(log("errors.log"), HasSubstr("ran out of time"));
}

}  // namespace
}  // namespace qort
