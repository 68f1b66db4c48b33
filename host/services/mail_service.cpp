#include "host/services/mail_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "host/mailer/address.h"
#include "host/paths.h"
#include "host/services/own_programs.h"

namespace qort {
namespace {

constexpr std::string_view kMailerPath = R"(\qort\cgi-bin\bmail)";

std::optional<std::string> mail_sender_setting(std::string& problem) {
  // All that the mailer's command holds of the sender, and so its copy in the batch file.
  constexpr size_t kLongestSender = 28;
  const char* const setting = std::getenv("QORT_MAIL_SENDER");
  std::string sender = setting && *setting ? setting : "vermalia@localhost";
  if (!parse_address(sender)) {
    problem = not_one_address("QORT_MAIL_SENDER", sender);
  } else if (sender.size() > kLongestSender) {
    problem = concat("QORT_MAIL_SENDER \"", sender, "\" is longer than ",
                     std::to_string(kLongestSender), " characters");
  } else {
    return sender;
  }
  return std::nullopt;
}

constexpr char kTimeZone[] = "TZ";

// The variables that ours is given as they stood when the host was opened, whatever the caller's
// environment holds when it runs.
bool is_set_for_ours(std::string_view variable) {
  return std::ranges::any_of(
      std::array<std::string_view, 2>{kDeliverySetting, kTimeZone}, [&](std::string_view name) {
        return variable.starts_with(name) && variable.substr(name.size()).starts_with('=');
      });
}

// This process's environment as it is now, with `ours` in place of the variables set for ours.
std::vector<const char*> environment_with(const std::vector<std::string>& ours) {
  std::vector<const char*> environment;
  for (const char* const* variable = environ; variable && *variable; ++variable) {
    if (!is_set_for_ours(*variable)) environment.push_back(*variable);
  }
  for (const std::string& entry : ours) environment.push_back(entry.c_str());
  environment.push_back(nullptr);
  return environment;
}

// What ours finds in its environment: the way of delivery, and the time zone of the moment, which
// the host's clock keeps from its first reading of the local time on, so that ours begins its line
// in the error log with the time as the host's lines do. Without one, both read the system's.
std::vector<std::string> entries_for_ours(Delivery delivery) {
  std::vector<std::string> entries{concat(kDeliverySetting, '=', setting_for(delivery))};
  if (const char* const zone = std::getenv(kTimeZone)) {
    entries.push_back(concat(kTimeZone, '=', zone));
  }
  return entries;
}

}  // namespace

std::optional<MailSettings> mail_settings(std::string& problem) {
  auto sender = mail_sender_setting(problem);
  if (!sender) return std::nullopt;
  const auto delivery = delivery_setting(problem);
  if (!delivery) return std::nullopt;
  return MailSettings{std::move(*sender), *delivery};
}

MailService::MailService(const RootFolder& root, std::chrono::milliseconds time_limit, Logs& logs,
                         MailSettings settings)
    : root_(root),
      time_limit_(time_limit),
      logs_(logs),
      sender_(std::move(settings.sender)),
      entries_for_ours_(entries_for_ours(settings.delivery)),
      own_mailer_(own_program("bmail")) {}

bool MailService::run(const char* const* argv) const {
  const std::string_view suite_path = argv && argv[0] ? argv[0] : "";
  const Program program = program_at(suite_path);
  const auto failure =
      program.file ? try_to_run(program, argv) : std::optional(Failure{program.failure});
  if (!failure) return true;
  const std::string told = concat("the mailer ", suite_path, ' ', failure->reason);
  // Ours has said what became of the notice only when it exits so. Otherwise it may not have run.
  const bool is_told = program.is_ours && failure->exit_code == kToldWhatBecameOfTheNotice;
  logs_.error(is_told ? told : keep(argv, *failure, told));
  return false;
}

// Ours delivers as the settings said when they were checked, whatever the caller has done with its
// environment since, as a daemon may clear it once it has started. An installation's own gets the
// environment as it is.
std::optional<Failure> MailService::try_to_run(const Program& program,
                                               const char* const* argv) const {
  const Opened error_log = logs_.open_error_log();
  if (!error_log) return Failure{concat("cannot be started: ", error_log.refusal.reason())};
  const std::vector<const char*> settings_of_ours =
      program.is_ours ? environment_with(entries_for_ours_) : std::vector<const char*>();
  return run_to_end({.program = program.file.number(),
                     .argv = argv,
                     .working_folder = root_.number(),
                     .error_log = error_log.file.number(),
                     .time_limit = time_limit_,
                     .environment = program.is_ours ? settings_of_ours.data() : nullptr,
                     .place = program.is_ours ? own_mailer_.native() : std::string_view()});
}

// Whatever stands at the place is run only when no one else could have put it there. When nothing
// does, the host's own mailer stands in.
MailService::Program MailService::program_at(std::string_view suite_path) const {
  const auto place = map_path(suite_path);
  if (!place) return {.failure = concat("cannot be started: ", std::strerror(ENOENT))};
  const Opened found = root_.open_file(*place, O_PATH);
  Opened vouched = found ? root_.vouch_for_program(*place) : Opened{{}, found.refusal};
  if (vouched) return {.file = std::move(vouched.file)};
  if (!vouched.refusal.is_absence() || place != map_path(kMailerPath)) {
    return {.failure = concat("is not run: ", vouched.refusal.reason())};
  }
  Descriptor ours(open(own_mailer_.c_str(), O_PATH | O_CLOEXEC));
  if (!ours) return {.failure = cannot_be_started(errno, own_mailer_.native()).reason};
  return {.file = std::move(ours), .is_ours = true};
}

std::string MailService::keep(const char* const* argv, const Failure& failure,
                              std::string_view told) const {
  size_t count = 0;
  while (argv && argv[count]) ++count;
  const std::span<const char* const> options =
      count == 0 ? std::span<const char* const>() : std::span(argv + 1, count - 1);
  std::string problem;
  const auto notice = parse_options(options, problem);
  if (!notice) return concat(told, "; the notice is not kept: ", problem);
  const std::string message = compose_message(*notice, std::time(nullptr));
  if (failure.is_unknown) return may_have_gone_out(root_, *notice, told, message);
  return not_sent(root_, *notice, told, message);
}

}  // namespace qort
