/*
 * Checks the notices that a Notifier hands to the mailer, the copy of the command it leaves in a
 * batch file and the reasons it logs when it sends nothing. A test stores the mail settings,
 * builds a Notifier and sends alerts or a completion. It then reads the recorded commands, the
 * batch file or the error log. Two sets of rules are compared, those of the loan monitoring and
 * those of the scan, which differ in message length and in when a completion is sent.
 */
#include "monitoring/notices/notifier.h"

#include <gmock/gmock.h>

#include "support/builders/builders.h"
#include "support/installation.h"

namespace vermalia::testing {
namespace {

using notices::kLoanMonitoringNotices;
using notices::kScanNotices;
using notices::NoticeRules;
using notices::Notifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The name is the user id, 00000001, followed by the time, 10304500.
constexpr std::string_view kBatchFile = R"(C:\qort\0000000110304500.BAT)";
constexpr std::string_view kCompletion =
    " Confirmando la culminacion del procesamiento de su solicitud";

class NoticeTest : public ::testing::Test {
 protected:
  NoticeTest() { user.common().set(CommonArea::process_title, "MONITOREO"); }

  void set_server(std::string_view name = "mail.example.org") {
    builders::store(user.context(), builders::mail_settings(name));
  }
  // Each call gives a new Notifier, so what one of them has sent is unknown to the next; the
  // completion tests rely on this.
  Notifier notifier(std::vector<std::string> recipients = {"ana@example.org"},
                    const NoticeRules& rules = kLoanMonitoringNotices) {
    return {user.context(), rules, std::move(recipients)};
  }
  // Reads the element after the option without checking, so each recorded mail must hold the
  // option with a value behind it. Blanks at the end are dropped, those at the start stay.
  std::vector<std::string> sent_with(std::string_view option) const {
    std::vector<std::string> values;
    for (const auto& mail : mails)
      values.emplace_back(trim_right(std::ranges::find(mail, option)[1]));
    return values;
  }
  // Empty if no copy was written, which the tests use as proof that nothing was prepared.
  std::string batch_copy() const { return contents_of(installation.place_of(kBatchFile)); }

  Installation installation;
  Workstation user{installation};
  // Refers into `user`, so it has to be declared after it.
  std::vector<std::vector<std::string>>& mails = user.watch().mails;
};

TEST_F(NoticeTest, StartsTheMailerWithItsOptionsAndLeavesACopyOfTheCommand) {
  set_server();
  // Runs of two and three blanks stay as they are; the run of five is cut to three.
  notifier().send_alert("uno  dos   tres     cuatro");

  const std::string subject = padded(" Operacion Inusual", 214);
  const std::string body =
      padded(" El proceso MONITOREO   solicitado uno  dos   tres   cuatro", 333);
  EXPECT_THAT(mails, ElementsAre(ElementsAre(R"(\qort\cgi-bin\bmail)", "-s", "mail.example.org",
                                             "-t", "ana@example.org", "-f", "vermalia@localhost",
                                             "-h", "-a", subject, "-b", body, "-c")));
  // The copy pads server, address and sender to fixed widths, whereas the command itself gets them
  // without padding. It ends with a zero byte before the line break.
  EXPECT_EQ(batch_copy(),
            concat(R"(\qort\cgi-bin\bmail     -s )", padded("mail.example.org", 64), " -t ",
                   padded("ana@example.org", 100), " -f ", padded("vermalia@localhost", 28),
                   "      -h   -a  \"", subject, "\"  -b  \"", body, "\"  -c  ", '\0', "\r\n"));
  // The copy is a record of the command and is not marked executable.
  const auto permissions = std::filesystem::status(installation.place_of(kBatchFile)).permissions();
  EXPECT_EQ(permissions & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST_F(NoticeTest, TheScanSendsOnlyTheFirst98CharactersOfAMessage) {
  set_server();
  user.common().set(CommonArea::process_title, "");
  // 97 + 1 + 11 + 2 = 111 characters. The loan monitoring sends 110 and loses the "e"; the scan
  // stops after the "b", the 98th.
  const std::string message = concat(std::string(97, 'a'), "b", std::string(11, 'c'), "de");
  notifier().send_alert(message);
  notifier({"ana@example.org"}, kScanNotices).send_alert(message);

  const std::string start = concat(" El proceso   solicitado ", std::string(97, 'a'), "b");
  EXPECT_THAT(sent_with("-b"), ElementsAre(start + "cccccccccccd", start));
}

TEST_F(NoticeTest, NothingThatAShellActsOnIsInTheBodyOrTheCopy) {
  set_server("mail;rm");
  // The listed signs and the control bytes drop out without leaving a gap, while the byte \xD1
  // stays.
  notifier({" o'neil&co@example.org "}).send_alert("a\"b&c|d<e>f;g$h%i^j`k\nl\x7Fm\xD1");

  EXPECT_THAT(sent_with("-b"), ElementsAre(" El proceso MONITOREO   solicitado abcdefghijklm\xD1"));
  EXPECT_THAT(sent_with("-s"), ElementsAre("mail;rm"));
  EXPECT_THAT(sent_with("-t"), ElementsAre("o'neil&co@example.org"));
  // The server starts after the 27 characters of `\qort\cgi-bin\bmail     -s `. The address
  // follows at 27 + 64 + 4 = 95. In the copy a sign is replaced by a blank, so the widths hold.
  EXPECT_EQ(batch_copy().substr(27, 8), "mail rm ");
  EXPECT_EQ(batch_copy().substr(95, 22), " o'neil co@example.org");
  EXPECT_EQ(batch_copy().find_first_of("&|<>;$%^`"), std::string::npos);
}

TEST_F(NoticeTest, SkipsAnAddressThatCouldBeMisreadAndAllWithoutSettings) {
  notifier().send_alert("sin servidor");
  EXPECT_THAT(mails, IsEmpty());
  EXPECT_EQ(batch_copy(), "");

  set_server();
  // Once trimmed, " -t" would read as an option, and the third address holds a line break. Both
  // are left out, and the other two still get their mail.
  notifier({" -t", "ana@example.org", "a@b\r\nBcc: c@d", "luis@example.org"}).send_alert("aviso");
  EXPECT_THAT(sent_with("-t"), ElementsAre("ana@example.org", "luis@example.org"));
}

TEST_F(NoticeTest, TellsTheErrorLogWhyItDoesNotHandANoticeToTheMailer) {
  const auto errors = [&] { return contents_of(installation.root() / "logs/errors.log"); };
  set_server("");
  notifier().send_alert("aviso");
  builders::replace(user.context(), builders::mail_settings("mail.example.org"));
  // Each refused recipient has its own line in the log. Carriage return and line feed appear there
  // as two blanks, so an entry cannot spread over several lines.
  notifier({" -t", "a@b\r\nBcc: c@d"}).send_alert("aviso");
  user.watch().mail_sender = "-f";
  notifier().send_alert("aviso");

  EXPECT_THAT(mails, IsEmpty());
  constexpr std::string_view kLine =
      "2026-03-20 10:30:45 user 00000001: notice \"Operacion Inusual\" to ";
  EXPECT_EQ(
      errors(),
      concat(kLine, "ana@example.org not handed to the mailer: the mail server is blank\n", kLine,
             "-t not handed to the mailer: the recipient \"-t\" could be taken for an option\n",
             kLine,
             "a@b  Bcc: c@d not handed to the mailer: the recipient \"a@b  Bcc: c@d\" holds a "
             "control byte\n",
             kLine,
             "ana@example.org not handed to the mailer: the sender \"-f\" could be taken for an "
             "option\n"));
}

TEST_F(NoticeTest, AUserIdCannotMoveTheCopy) {
  set_server();
  // Dots, backslash, colon and slash each become an underscore, so the copy stays in the same
  // directory.
  user.common().set_text(CommonArea::user_id, R"(..\D:/x1)");
  notifier().send_alert("aviso");
  EXPECT_THAT(installation.files_in(R"(C:\qort)"), ::testing::Contains("___d__x110304500.bat"));
}

// The first Notifier sends two alerts and one completion, which goes to its last recipient. The
// second has sent no alert, so its completion is dropped and the count stays at three.
TEST_F(NoticeTest, TheLoanMonitoringsCompletionFollowsThisRunsLastAlert) {
  set_server();
  Notifier first = notifier({"ana@example.org", "luis@example.org"});
  first.send_alert("aviso");
  first.send_completion();
  notifier().send_completion();

  ASSERT_THAT(mails, SizeIs(3));
  EXPECT_EQ(sent_with("-t")[2], "luis@example.org");
  EXPECT_EQ(sent_with("-a")[2], kCompletion);
  EXPECT_EQ(sent_with("-b")[2], " El proceso MONITOREO   solicitado Termino satisfactoriamente");
}

TEST_F(NoticeTest, TheScansCompletionGoesOnceToTheLastRecipient) {
  set_server();
  // With the error flagged, the completion carries the message text in place of the words for
  // success.
  user.context().flag_error();
  user.common().set(CommonArea::message_text, "Disco lleno");
  notifier({}, kScanNotices).send_completion();
  EXPECT_EQ(batch_copy(), "");

  // No alert comes first here, unlike in the loan monitoring, and the second call sends nothing
  // more.
  Notifier scan = notifier({"ana@example.org", "luis@example.org"}, kScanNotices);
  scan.send_completion();
  scan.send_completion();
  EXPECT_THAT(sent_with("-t"), ElementsAre("luis@example.org"));
  EXPECT_THAT(sent_with("-s"), ElementsAre("mail.example.org"));
  EXPECT_THAT(sent_with("-b"), ElementsAre(" El proceso MONITOREO   solicitado Disco lleno"));
}

}  // namespace
}  // namespace vermalia::testing
