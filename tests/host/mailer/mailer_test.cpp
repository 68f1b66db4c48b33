#include <fcntl.h>
#include <gmock/gmock.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <csignal>
#include <ctime>
#include <span>
#include <thread>

#include "host/services/host_fixture.h"
#include "support/child_processes.h"
#include "support/command_output.h"
#include "support/refused_calls.h"

namespace qort {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using vermalia::testing::CommandOutput;
using vermalia::testing::outcome_of;
using vermalia::testing::refuse_system_call;
using vermalia::testing::shared_with_children;
using vermalia::testing::start_child;

std::string mail_server(const std::string& arguments) {
  return "/usr/bin/python3 '" MAIL_SERVER "' " + arguments;
}

std::string high_bytes() {
  std::string bytes;
  for (int byte = 128; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// How the process that holds the host may handle its own children, as daemons and C programs do.
enum class Caller {
  leaves_them_alone,
  ignores_them,      // SIGCHLD ignored: the system reaps each child itself
  leaves_no_zombie,  // SA_NOCLDWAIT: the same, SIGCHLD left at its default
  reaps_every_one,   // a handler of SIGCHLD that waits for any child until none is left
};

struct CallerCase {
  Caller caller;
  const char* name;
};
constexpr CallerCase kCallers[] = {{Caller::leaves_them_alone, "leaves its children alone"},
                                   {Caller::ignores_them, "ignores SIGCHLD"},
                                   {Caller::leaves_no_zombie, "sets SA_NOCLDWAIT"},
                                   {Caller::reaps_every_one, "reaps every child"}};

void reap_every_child(int /*signal*/) {
  const int saved = errno;
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  errno = saved;
}

void handle_children_as(Caller caller) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  action.sa_flags = SA_RESTART;
  switch (caller) {
    case Caller::leaves_them_alone:
      return;
    case Caller::ignores_them:
      action.sa_handler = SIG_IGN;
      break;
    case Caller::leaves_no_zombie:
      action.sa_flags |= SA_NOCLDWAIT;
      break;
    case Caller::reaps_every_one:
      action.sa_handler = reap_every_child;
      break;
  }
  ASSERT_EQ(sigaction(SIGCHLD, &action, nullptr), 0);
}

// Whether this process has no child left, ended or not.
bool has_no_children() {
  siginfo_t child{};
  return waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

class Mailer : public HostFixture {
 protected:
  Mailer() { unsetenv("QORT_MAIL_DELIVERY"); }
  ~Mailer() override { unsetenv("QORT_MAIL_DELIVERY"); }

  // How a caller handles its children holds for its whole process. So any way but the first is
  // set in a child of the test, which opens a host of its own: no connection may be carried into a
  // child. It waits for whatever the mailer left behind.
  bool send(const std::string& subject, const std::string& body) {
    if (caller == Caller::leaves_them_alone) return run_mailer(subject, body);
    host.reset();
    const auto sent = shared_with_children<bool>();
    const pid_t child = start_child([&] {
      prctl(PR_SET_CHILD_SUBREAPER, 1);
      handle_children_as(caller);
      host = open_host({.mailer_time_limit = mailer_time_limit});
      *sent = run_mailer(subject, body);
      host.reset();
      while (wait(nullptr) > 0) {
      }
      return true;
    });
    EXPECT_EQ(outcome_of(child), 0);
    return *sent;
  }

  // The host delivers as QORT_MAIL_DELIVERY said when it was opened, so it is opened again.
  void deliver_by(const std::string& delivery) {
    setenv("QORT_MAIL_DELIVERY", delivery.c_str(), 1);
    host.reset();
    host = open_host({.mailer_time_limit = mailer_time_limit});
  }

  bool run_mailer(const std::string& subject, const std::string& body) {
    const vermalia_platform& platform = host->platform();
    const char* const argv[] = {R"(\qort\cgi-bin\bmail)",
                                "-s",
                                server.c_str(),
                                "-t",
                                recipient.c_str(),
                                "-f",
                                sender.c_str(),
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

  // Sends the notice to the tests' own server, which does as `server_does` says. Gives whether it
  // was sent, and what the server saw of it.
  std::pair<bool, std::string> serve(const std::string& server_does, const std::string& subject,
                                     const std::string& body) {
    CommandOutput mailbox(mail_server("serve " + server_does));
    server = "127.0.0.1:" + mailbox.line();
    const bool sent = send(subject, body);
    return {sent, mailbox.rest()};
  }

  // Sends a notice to `name` at oc@bank.example, and gives its file in the outbox.
  fs::path notice_to(const std::string& name) {
    recipient = name + " <oc@bank.example>";
    EXPECT_TRUE(send("aviso", "texto")) << log("errors.log");
    return root / "outbox" / (digits(static_cast<int>(notices()), 8) + ".eml");
  }

  // How the parser and decode_header read the notice's To, and how many encoded words it holds,
  // each after "|".
  static std::string names_in(const fs::path& file) {
    return CommandOutput(mail_server(concat("names '", file.string(), "'"))).rest();
  }

  size_t notices() const {
    const fs::directory_iterator files(root / "outbox");
    return std::distance(begin(files), end(files));
  }

  void install_mailer(const std::string& script) const {
    const fs::path mailer = root / "drives/c/qort/cgi-bin/bmail";
    write_file(mailer, "#!/bin/sh\n" + script);
    fs::permissions(mailer, fs::perms::owner_all);
  }

  std::string server = "mail.coop.test";
  std::string recipient = "oficial@coop.test";
  std::string sender = "vermalia@coop.test";
  Caller caller = Caller::leaves_them_alone;
  std::chrono::milliseconds mailer_time_limit = std::chrono::seconds(30);  // in such a child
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

// Header and envelope name the same mailbox, in both ways of delivery; anything else makes no
// notice.
TEST_F(Mailer, TakesOneWellFormedAddressAsRecipientAndAsSender) {
  struct Case {
    std::string option, address;
    std::string mailbox, seen;  // both empty when it is refused
  };
  const Case cases[] = {
      {"-t", "\xC1rea de Cumplimiento <oc@bank.example>", "oc@bank.example",
       "\xC1rea de Cumplimiento <oc@bank.example>"},
      {"-t", "Cumplimiento, Lima <oc.lima+avisos@bank.example>", "oc.lima+avisos@bank.example",
       R"("Cumplimiento, Lima" <oc.lima+avisos@bank.example>)"},
      {"-t",
       "Oficial\xED"
       "a de Cumplimiento y Prevenci\xF3n del Lavado de Activos <oc@bank.example>",
       "oc@bank.example",
       "Oficial\xED"
       "a de Cumplimiento y Prevenci\xF3n del Lavado de Activos <oc@bank.example>"},
      {"-f", " Avisos Le\xF3n <avisos@mail.coop-1.test> ", "avisos@mail.coop-1.test",
       "Avisos Le\xF3n <avisos@mail.coop-1.test>"},
      {"-t", "oc@bank.example, x@evil.example"},
      {"-t", "x@evil.example <oc@bank.example>"},
      {"-t", "<>"},
      {"-t", "oc bank@bank.example"},
      {"-t", "Cumplimiento < oc@bank.example>"},
      {"-t", "oc@bank.example <"},
      {"-t", "oc@bank.example>"},
      {"-t", "-oc@bank.example"},
      {"-t", "\"oc\"@bank.example"},
      {"-t", "oc.@bank.example"},
      {"-t", "oc@bank..example"},
      {"-t", "oc@[192.0.2.1]"},
      {"-f", "vermalia@coop.test/x"},
      {"-f", "vermalia@-coop.test"},
      {"-t", "=?utf-8?q?x=40evil.example?=@bank.example"},
      {"-t", "Cumplimiento <oc=?x?=@bank.example>"},
      {"-f", "=?utf-8?q?a?=@bank.example"},
  };
  for (const std::string delivery : {"outbox", "smtp"}) {
    deliver_by(delivery);
    for (const auto& [option, address, mailbox, seen] : cases) {
      SCOPED_TRACE(delivery + ' ' + option + ' ' + address);
      const bool is_recipient = option == "-t";
      recipient = is_recipient ? address : "oficial@coop.test";
      sender = is_recipient ? "vermalia@coop.test" : address;
      const size_t before = notices();
      if (mailbox.empty()) {
        server = "127.0.0.1:1";
        EXPECT_FALSE(send("aviso", "texto"));
        EXPECT_THAT(log("errors.log"),
                    HasSubstr(concat(" (", option, ") \"", address, "\" is not one address")));
        EXPECT_EQ(notices(), before);
        continue;
      }
      const std::string headers =
          is_recipient ? "vermalia@coop.test|" + seen : seen + "|oficial@coop.test";
      if (delivery == "outbox") {
        ASSERT_TRUE(send("aviso", "texto")) << log("errors.log");
        EXPECT_EQ(as_read(digits(before + 1, 8) + ".eml"), headers + "|aviso|texto");
        continue;
      }
      const std::string envelope = is_recipient
                                       ? "coop.test|vermalia@coop.test|" + mailbox
                                       : "mail.coop-1.test|" + mailbox + "|oficial@coop.test";
      const auto [sent, seen_by_server] = serve("", "aviso", "texto");
      EXPECT_TRUE(sent) << log("errors.log");
      EXPECT_EQ(seen_by_server, envelope + '|' + headers + "|aviso|texto|QUIT");
    }
  }
}

// The server tells the greeting, the envelope, and what a reader sees of the message.
constexpr std::string_view kSeenByTheServer =
    "coop.test|vermalia@coop.test|oficial@coop.test|vermalia@coop.test|oficial@coop.test|";

TEST_F(Mailer, DeliversToAMailServerAndSaysWhenItCannot) {
  deliver_by("smtp");
  const auto [sent, seen] = serve("", "Operaci\xF3n", ". MU\xD1OZ");
  EXPECT_TRUE(sent) << log("errors.log");
  EXPECT_EQ(seen, concat(kSeenByTheServer, "Operaci\xF3n|. MU\xD1OZ|QUIT"));
  EXPECT_FALSE(send("nobody", "listens now"));
  EXPECT_THAT(log("errors.log"), HasSubstr(concat("bmail: notice \"nobody\" to oficial@coop.test "
                                                  "not sent: ",
                                                  server, ": ")));
  server = "user@127.0.0.1/path";
  EXPECT_FALSE(send("not", "a server"));
  EXPECT_THAT(log("errors.log"), HasSubstr("is not the name of a server"));
  EXPECT_EQ(notices(), 2);
}

TEST_F(Mailer, CountsANoticeAsSentOnceTheServerHasQueuedIt) {
  mailer_time_limit = std::chrono::seconds(10);
  deliver_by("smtp");
  const auto [sent, seen] = serve("stall quit", "aviso", "texto");
  EXPECT_TRUE(sent) << log("errors.log");
  EXPECT_EQ(seen, concat(kSeenByTheServer, "aviso|texto|QUIT"));
  EXPECT_EQ(notices(), 0);
}

// Whatever the caller does with its children, the host reads its mailer's outcome: a notice that
// went out is not kept a second time, which would have it sent again.
TEST_F(Mailer, SendsANoticeOnceWhateverTheCallerDoesWithItsChildren) {
  for (const auto& [each_caller, handles] : kCallers) {
    caller = each_caller;
    for (const std::string delivery : {"outbox", "smtp"}) {
      SCOPED_TRACE(concat(handles, ", ", delivery));
      deliver_by(delivery);
      fs::remove(root / "logs/errors.log");
      const size_t before = notices();
      if (delivery == "outbox") {
        EXPECT_TRUE(send("aviso", "texto")) << log("errors.log");
        EXPECT_EQ(notices(), before + 1);
        EXPECT_EQ(as_read(digits(before + 1, 8) + ".eml"),
                  "vermalia@coop.test|oficial@coop.test|aviso|texto");
      } else {
        const auto [sent, seen] = serve("", "aviso", "texto");
        EXPECT_TRUE(sent) << log("errors.log");
        EXPECT_EQ(seen, concat(kSeenByTheServer, "aviso|texto|QUIT"));
        EXPECT_EQ(notices(), before);
      }
      EXPECT_EQ(log("errors.log"), "");
    }
  }
}

// The host learns what became of a notice from its watcher, which waits for the mailer on its
// behalf as the mailer's parent. When the watcher is killed, nothing tells: the notice may have
// gone out, so the host keeps no second copy, which would be sent again, and says so. Each caller
// here is a child of the test, which takes the orphaned mailer.
TEST_F(Mailer, SaysThatANoticeMayHaveGoneOutWhenNothingTellsWhetherItDid) {
  install_mailer("kill -KILL $PPID");
  int number = 0;
  for (const auto& [each_caller, handles] : std::span(kCallers).subspan(1)) {
    SCOPED_TRACE(handles);
    caller = each_caller;
    fs::remove(root / "logs/errors.log");
    EXPECT_FALSE(send("aviso", "texto"));
    EXPECT_EQ(
        log("errors.log"),
        concat("2024-03-15 10:30:05 notice \"aviso\" to oficial@coop.test may have gone out: ",
               R"(the mailer \qort\cgi-bin\bmail ended with an unknown outcome; kept as )",
               "outbox/", digits(++number, 8), ".eml: look for it before sending it again\n"));
  }
  EXPECT_EQ(notices(), static_cast<size_t>(number));
}

// Where the system gives no process descriptor, as a kernel before 5.3, a container's profile or a
// caller's own filter may, the watcher still waits for the mailer to the time limit and tells how
// it ended, and the host still reaps the watcher. What such a caller starts gets its filter too.
TEST_F(Mailer, TellsHowItEndedAndLeavesNoChildWhereTheSystemGivesNoProcessDescriptor) {
  int number = 0;
  for (const int error : {ENOSYS, EPERM}) {
    SCOPED_TRACE(std::strerror(error));
    host.reset();
    fs::remove(root / "drives/c/qort/cgi-bin/bmail");
    fs::remove(root / "logs/errors.log");
    const pid_t child = start_child([&] {
      if (!refuse_system_call(SYS_pidfd_open, error)) return false;
      host = open_host({.mailer_time_limit = std::chrono::milliseconds(500)});
      EXPECT_TRUE(run_mailer("aviso", "texto")) << log("errors.log");
      for (const char* const script : {"exit 3", "sleep 1000"}) {
        install_mailer(script);
        EXPECT_FALSE(run_mailer("aviso", "texto"));
      }
      host.reset();
      return has_no_children();
    });
    EXPECT_EQ(outcome_of(child), 0);
    EXPECT_EQ(as_read(digits(++number, 8) + ".eml"),
              "vermalia@coop.test|oficial@coop.test|aviso|texto");
    std::string lines;
    for (const char* const why : {"failed with exit code 3", "ran out of time"}) {
      lines += concat("2024-03-15 10:30:05 notice \"aviso\" to oficial@coop.test not sent: ",
                      R"(the mailer \qort\cgi-bin\bmail )", why, "; kept as outbox/",
                      digits(++number, 8), ".eml\n");
    }
    EXPECT_EQ(log("errors.log"), lines);
  }
  EXPECT_EQ(notices(), static_cast<size_t>(number));
}

// A caller with all but a few of its descriptor numbers taken gets no process descriptor for the
// watcher, which the host takes after the start, and still has each watcher reaped.
TEST_F(Mailer, LeavesNoWatcherUnreapedAtTheDescriptorLimit) {
  host.reset();
  const pid_t child = start_child([&] {
    const rlimit descriptors{.rlim_cur = 1024, .rlim_max = 1024};
    if (setrlimit(RLIMIT_NOFILE, &descriptors) != 0) return false;
    host = open_host();
    std::vector<int> taken;
    for (int file = 0; (file = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
      taken.push_back(file);
    for (int left = 0; left < 8; ++left) {
      close(taken.back());
      taken.pop_back();
    }
    for (int notice = 0; notice < 10; ++notice) {
      EXPECT_TRUE(run_mailer("aviso", "texto")) << log("errors.log");
    }
    host.reset();
    return has_no_children();
  });
  EXPECT_EQ(outcome_of(child), 0);
  EXPECT_EQ(notices(), 10);
  EXPECT_EQ(log("errors.log"), "");
}

// The host delivers as the setting said when qort_open checked it, whatever the caller's
// environment holds by the time a notice goes out, as when a daemon clears it once it has started.
TEST_F(Mailer, DeliversAsTheSettingSaidWhenTheHostWasOpened) {
  host.reset();
  const pid_t child = start_child([&] {
    setenv("QORT_MAIL_DELIVERY", "smtp", 1);
    host = open_host();
    CommandOutput first(mail_server("serve"));
    CommandOutput second(mail_server("serve"));
    const std::string ports[] = {first.line(), second.line()};
    clearenv();
    for (const std::string& port : ports) {
      server = "127.0.0.1:" + port;
      EXPECT_TRUE(run_mailer("aviso", "texto")) << log("errors.log");
    }
    for (CommandOutput* const mailbox : {&first, &second}) {
      EXPECT_EQ(mailbox->rest(), concat(kSeenByTheServer, "aviso|texto|QUIT"));
    }
    host.reset();
    return true;
  });
  EXPECT_EQ(outcome_of(child), 0);
  EXPECT_EQ(notices(), 0);
  deliver_by("outbox");
  setenv("QORT_MAIL_DELIVERY", "smtp", 1);
  server = "127.0.0.1:1";
  EXPECT_TRUE(send("aviso", "texto"));
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(log("errors.log"), "");
}

// Ours begins its line in the error log with the local time in the time zone of the caller as the
// host was opened, which the host's own lines keep too, also once the caller has cleared its
// environment. A zone nine hours ahead of UTC, without summer time, needs no zone files.
TEST_F(Mailer, BeginsItsLineWithTheTimeInTheZoneThatTheHostWasOpenedIn) {
  host.reset();
  const pid_t child = start_child([&] {
    setenv("TZ", "XYZ-9", 1);
    setenv("QORT_MAIL_DELIVERY", "smtp", 1);
    host = open_host();
    clearenv();
    server = "127.0.0.1:1";
    const auto in_the_zone = [](std::time_t moment) {
      moment += 9 * 60 * 60;
      std::tm fields{};
      gmtime_r(&moment, &fields);
      char written[20];
      std::strftime(written, sizeof written, "%Y-%m-%d %H:%M", &fields);
      return std::string(written);
    };
    const std::string before = in_the_zone(std::time(nullptr));
    EXPECT_FALSE(run_mailer("aviso", "texto"));
    const std::string after = in_the_zone(std::time(nullptr));
    const std::string line = log("errors.log").substr(0, 16);
    EXPECT_THAT(line, ::testing::AnyOf(before, after));
    host.reset();
    return true;
  });
  EXPECT_EQ(outcome_of(child), 0);
}

// A caller may cancel the thread that sends a notice while the mailer runs. The host answers as the
// mailer ended, and the thread ends at its next cancellation point.
TEST_F(Mailer, AnswersAThreadThatIsCancelledWhileTheMailerRuns) {
  install_mailer("touch started; while [ ! -e go ]; do sleep 0.01; done; exit 3");
  host.reset();
  const pid_t child = start_child([&] {
    host = open_host();
    // The notice is sent from a frame of its own, which returns: the address sanitizer clears its
    // marks on a frame's ended locals only when the frame returns, not when a cancellation unwinds
    // it, and would take the thread's end for a use of them.
    struct Sending {
      decltype(this) test;
      int answer = -1;
      void send() { answer = test->run_mailer("aviso", "texto") ? 0 : 1; }
    } sending{this};
    pthread_t thread{};
    pthread_create(
        &thread, nullptr,
        [](void* given) -> void* {
          static_cast<Sending*>(given)->send();
          pthread_testcancel();
          return nullptr;
        },
        &sending);
    for (int tries = 0; tries < 1000 && !fs::exists(root / "started"); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pthread_cancel(thread);
    write_file(root / "go", "");
    void* ended = nullptr;
    pthread_join(thread, &ended);
    EXPECT_EQ(ended, PTHREAD_CANCELED);
    EXPECT_EQ(sending.answer, 1);
    host.reset();
    return true;
  });
  EXPECT_EQ(outcome_of(child), 0);
  EXPECT_EQ(log("errors.log"),
            concat("2024-03-15 10:30:05 notice \"aviso\" to oficial@coop.test not sent: ",
                   R"(the mailer \qort\cgi-bin\bmail failed with exit code 3; kept as )",
                   "outbox/00000001.eml\n"));
}

TEST_F(Mailer, KeepsANoticeThatIsNotSentAndTellsWhatTheServerSaid) {
  struct Case {
    std::string server_does, line_says;
  };
  const Case cases[] = {
      {"refuse greeting '554 5.3.2 not now'", R"(answered "554 5.3.2 not now")"},
      {"refuse ehlo '550 5.7.1 who are you'", R"(answered "550 5.7.1 who are you")"},
      {"refuse mail '451 4.3.0 try again later'", R"(answered "451 4.3.0 try again later")"},
      {"refuse rcpt '550 5.1.1 no such user'", R"(answered "550 5.1.1 no such user")"},
      {"refuse data '554 5.3.4 no room'", R"(answered "554 5.3.4 no room")"},
      {"refuse end '450 4.2.0 greylisted, try again later'",
       R"(answered "450 4.2.0 greylisted, try again later")"},
      {"refuse end '450-4.2.0 greylisted,|450 4.2.0 try again later'",
       R"(answered "450 4.2.0 greylisted, 4.2.0 try again later")"},
      {"refuse end '251 ok'", R"(answered "251 ok": Weird server reply)"},
      {"stall end 0.5",
       "gave no answer to the end of the message (Failure when receiving data from the peer), "
       "and may have taken the notice: look there before sending it again"}};
  deliver_by("smtp");
  int number = 0;
  for (const auto& [server_does, line_says] : cases) {
    SCOPED_TRACE(server_does);
    EXPECT_FALSE(serve(server_does, "Operaci\xF3n Inusual", "texto").first);
    const std::string kept = digits(++number, 8) + ".eml";
    EXPECT_THAT(log("errors.log"),
                HasSubstr(concat("bmail: notice \"Operaci\xF3n Inusual\" to oficial@coop.test "
                                 "not sent: ",
                                 server, ' ', line_says, "; kept as outbox/", kept, '\n')));
    EXPECT_EQ(as_read(kept), "vermalia@coop.test|oficial@coop.test|Operaci\xF3n Inusual|texto");
  }
}

// The host keeps a notice itself unless bmail has said what became of it.
TEST_F(Mailer, SaysThatItHasToldOnlyOnceItsLineIsWritten) {
  const std::string refused =
      concat(BMAIL, " -s mail -t 'two words' -f vermalia@coop.test -a a -b b");
  EXPECT_EQ(CommandOutput(refused + " 2>/dev/null").end(), 1 << 8);
  EXPECT_EQ(CommandOutput(refused + " 2>/dev/full").end(), 2 << 8);
}

// So that a crash cannot lose the notice's name.
TEST_F(Mailer, SyncsTheOutboxFolderAfterTheNotice) {
  if (CommandOutput("strace -qq -e trace=none true 2>/dev/null").end() != 0) {
    GTEST_SKIP() << "strace cannot trace a program here";
  }
  const std::string syncs =
      CommandOutput(concat("cd '", root.string(), "' && strace -f -qq -y -e trace=fsync -o '|cat' ",
                           BMAIL, " -s mail -t oficial@coop.test -f vermalia@coop.test -a a -b b"))
          .rest();
  const size_t of_file = syncs.find("/outbox/00000001.eml>)");
  const size_t of_folder = syncs.find("/outbox>)");
  EXPECT_NE(of_file, std::string::npos) << syncs;
  EXPECT_NE(of_folder, std::string::npos) << syncs;
  EXPECT_LT(of_file, of_folder);
}

// It gets the caller's environment as it is when the notice goes out, setting and all.
TEST_F(Mailer, AnInstallationsOwnGetsTheArgumentsTheEnvironmentAndNoOpenFile) {
  const int inheritable = fcntl(STDERR_FILENO, F_DUPFD, 100);
  install_mailer(concat(R"(printf '%s|' "$@" >seen; tr '\0' '\n' </proc/$$/environ >environment; )",
                        R"([ ! -e /proc/$$/fd/4 ] && [ ! -e /proc/$$/fd/)",
                        std::to_string(inheritable), " ]"));
  setenv("QORT_MAIL_DELIVERY", "smtp", 1);
  setenv("CALLERS_OWN", "set after the host was opened", 1);
  EXPECT_TRUE(send(" a; b ", "$HOME"));
  std::string environment;
  for (char** variable = environ; *variable; ++variable) environment += concat(*variable, "\n");
  unsetenv("CALLERS_OWN");
  EXPECT_EQ(
      contents_of(root / "seen"),
      "-s|mail.coop.test|-t|oficial@coop.test|-f|vermalia@coop.test|-h|-a| a; b |-b|$HOME|-c|");
  EXPECT_EQ(contents_of(root / "environment"), environment);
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
  int kept = 0;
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
    EXPECT_EQ(
        log("errors.log"),
        refusal.empty()
            ? ""
            : concat(R"(2024-03-15 10:30:05 notice "subject" to oficial@coop.test )"
                     R"(not sent: the mailer \qort\cgi-bin\bmail is not run: )",
                     root.string(), refusal, "; kept as outbox/", digits(++kept, 8), ".eml\n"));
  }
}

TEST_F(Mailer, OneThatHangsIsEnded) {
  host = open_host({.mailer_time_limit = std::chrono::milliseconds(50)});
  install_mailer("sleep 1000");
  EXPECT_FALSE(send("subject", "body"));
  EXPECT_THAT(log("errors.log"), HasSubstr("ran out of time"));
}

// A notice that an installation's own mailer does not send is kept as ours keeps one in the
// outbox, and the line tells of it as ours tells of a notice that it did not send, whatever the
// caller does with its children.
TEST_F(Mailer, KeepsANoticeThatAnInstallationsOwnDoesNotSend) {
  mailer_time_limit = std::chrono::milliseconds(500);
  host = open_host({.mailer_time_limit = mailer_time_limit});
  constexpr auto kRunnable = fs::perms::owner_all;
  struct Case {
    std::string script;
    fs::perms perms;
    std::string why;  // after "the mailer \qort\cgi-bin\bmail "
  };
  const Case cases[] = {
      {"exit 3", kRunnable, "failed with exit code 3"},
      {"kill -9 $$", kRunnable, "was ended by signal 9"},
      {"sleep 1000", kRunnable, "ran out of time"},
      {"exit 0", fs::perms::owner_read | fs::perms::owner_write,
       "cannot be started: Permission denied"},
      {"exit 0", kRunnable | fs::perms::group_write,
       "is not run: " + root.string() +
           "/drives/c/qort/cgi-bin/bmail may be written by other users"},
  };
  int number = 0;
  for (const auto& [each_caller, handles] : kCallers) {
    caller = each_caller;
    for (const auto& [script, perms, why] : cases) {
      SCOPED_TRACE(concat(handles, ": ", why));
      install_mailer(script);
      fs::permissions(root / "drives/c/qort/cgi-bin/bmail", perms);
      fs::remove(root / "logs/errors.log");
      EXPECT_FALSE(send("Operaci\xF3n", "texto"));
      const std::string kept = digits(++number, 8) + ".eml";
      EXPECT_EQ(log("errors.log"),
                concat("2024-03-15 10:30:05 notice \"Operaci\xF3n\" to oficial@coop.test not "
                       R"(sent: the mailer \qort\cgi-bin\bmail )",
                       why, "; kept as outbox/", kept, "\n"));
      EXPECT_EQ(as_read(kept), "vermalia@coop.test|oficial@coop.test|Operaci\xF3n|texto");
    }
  }
  EXPECT_EQ(notices(), static_cast<size_t>(number));
}

// When the system cannot start ours, it says nothing of the notice, so the host keeps it. Here the
// loader finds a library that it cannot load, and exits 127 before ours runs.
TEST_F(Mailer, KeepsANoticeThatOursCannotTellOf) {
  const fs::path libraries = folder.path() / "libraries";
  fs::create_directory(libraries);
  write_file(libraries / "libcurl.so.4", "");
  const char* const set = std::getenv("LD_LIBRARY_PATH");
  const std::optional<std::string> before = set ? std::optional<std::string>(set) : std::nullopt;
  setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
  const bool sent = send("Operaci\xF3n", "texto");
  if (before) {
    setenv("LD_LIBRARY_PATH", before->c_str(), 1);
  } else {
    unsetenv("LD_LIBRARY_PATH");
  }
  EXPECT_FALSE(sent);
  EXPECT_THAT(log("errors.log"),
              HasSubstr("\n2024-03-15 10:30:05 notice \"Operaci\xF3n\" to oficial@coop.test not "
                        R"(sent: the mailer \qort\cgi-bin\bmail failed with exit code 127; )"
                        "kept as outbox/00000001.eml\n"));
  EXPECT_EQ(as_read("00000001.eml"), "vermalia@coop.test|oficial@coop.test|Operaci\xF3n|texto");
}

// A mistyped setting loses no notice: qort_open refuses it, and so does bmail, which keeps it. Its
// line begins with the date and time, as every line of the host's does.
TEST_F(Mailer, KeepsANoticeWhoseWayOfDeliveryIsNeither) {
  int number = 0;
  for (const char* const delivery : {"SMTP", " smtp", "smtp ", "Smtp", "Outbox", "mail"}) {
    SCOPED_TRACE(delivery);
    CommandOutput mailer(concat("cd '", root.string(), "' && QORT_MAIL_DELIVERY='", delivery, "' ",
                                BMAIL, " -s mail -t oficial@coop.test -f vermalia@coop.test ",
                                "-a 'Operaci\xF3n' -b texto 2>&1"));
    const std::string line = mailer.rest();
    EXPECT_EQ(mailer.end(), 1 << 8);
    const std::string kept = digits(++number, 8) + ".eml";
    EXPECT_THAT(line.substr(0, 20),
                MatchesRegex("20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] "));
    EXPECT_EQ(line.substr(std::min<size_t>(line.size(), 20)),
              concat("bmail: notice \"Operaci\xF3n\" to oficial@coop.test not sent: "
                     "QORT_MAIL_DELIVERY \"",
                     delivery, R"(" is neither "outbox" nor "smtp"; kept as outbox/)", kept, "\n"));
    EXPECT_EQ(as_read(kept), "vermalia@coop.test|oficial@coop.test|Operaci\xF3n|texto");
  }
}

// Read by the parser, which keeps a blank between two encoded words, and by decode_header, which
// drops it, as RFC 2047 says: so a name that is one encoded word, or whose encoded words stand
// apart between atoms, reads the same to both.
TEST_F(Mailer, EveryReaderReadsADisplayNameThatFitsALineAsItWasGiven) {
  struct Case {
    std::string name;
    int encoded_words;
    std::string to;  // as written, where it is told
  };
  const Case cases[] = {
      {"\xC1rea Se\xF1or\xED"
       "a Mu\xF1oz Pe\xF1"
       "a Ib\xE1\xF1"
       "ez N\xFA\xF1"
       "ez",
       1},
      // All that the recipient's field holds, with the address.
      {"\xD1\xFA\xF1"
       "ez \xC1"
       "balos Ib\xE1\xF1"
       "ez Pe\xF1"
       "a Mu\xF1oz Se\xF1or\xED"
       "a \xC1rea "
       "C\xF3rdoba G\xFC"
       "emes \xD3scar \xC1ngel \xCD\xF1igo \xD1o\xF1o",
       1},
      {"Oficial\xED"
       "a de Cumplimiento y Prevenci\xF3n",
       2},
      {"Pe\xF1"
       "a",
       1, "=?ISO-8859-1?Q?Pe=F1a?= <oc@bank.example>"},
      {"\xC1\xC9\xCD\xD3\xDA", 1, "=?ISO-8859-1?B?wcnN09o=?= <oc@bank.example>"},
  };
  for (const auto& [name, encoded_words, to] : cases) {
    SCOPED_TRACE(name);
    const fs::path file = notice_to(name);
    EXPECT_EQ(names_in(file),
              concat(recipient, '|', recipient, '|', std::to_string(encoded_words)));
    if (!to.empty()) {
      EXPECT_THAT(contents_of(file), HasSubstr("\r\nTo: " + to + "\r\n"));
    }
  }
}

// No line may be longer than 998, so a run of words whose encoded word would make it so is cut in
// two: after a blank, which stays in the first word, or within a word that is too long alone.
// decode_header still reads the name as it was given, but the parser reads a blank at the cut.
TEST_F(Mailer, ADisplayNameTooLongForALineIsCutWhereTheParserReadsOneBlankMore) {
  const auto repeated = [](std::string_view word, int count) {
    std::string words(word);
    while (--count > 0) words += concat(' ', word);
    return words;
  };
  struct Case {
    std::string name;
    std::string parsed;
  };
  const Case cases[] = {
      // The first word holds 146 names and the blank after them.
      {repeated("Pe\xF1"
                "a",
                250),
       repeated("Pe\xF1"
                "a",
                146) +
           "  " +
           repeated("Pe\xF1"
                    "a",
                    104)},
      // One word: its first 732 bytes take 976 characters in base64, which make a line of 997
      // with "To: " and the markers; 733 would take 980.
      {std::string(800, '\xE9'), std::string(732, '\xE9') + ' ' + std::string(68, '\xE9')},
  };
  for (const auto& [name, parsed] : cases) {
    SCOPED_TRACE(name.substr(0, 20));
    const fs::path file = notice_to(name);
    EXPECT_EQ(names_in(file), concat(parsed, " <oc@bank.example>|", recipient, "|2"));
  }
}

// A mailbox file would make such a line begin with ">From".
TEST_F(Mailer, BeginsNoLineOfANoticeWithFrom) {
  int number = 0;
  for (const std::string& body :
       {std::string("From the branch: 3 alerts"), std::string(72, 'a') + " From here"}) {
    ASSERT_TRUE(send("aviso", body)) << log("errors.log");
    const std::string kept = digits(++number, 8) + ".eml";
    const std::string written = contents_of(root / "outbox" / kept);
    EXPECT_THAT(written, Not(HasSubstr("\nFrom "))) << written;
    EXPECT_THAT(written, HasSubstr("\n=46rom ")) << written;
    EXPECT_EQ(as_read(kept), "vermalia@coop.test|oficial@coop.test|aviso|" + body);
  }
}

}  // namespace
}  // namespace qort
