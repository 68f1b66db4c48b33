#include "host/services/mail_service.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>

#include <cstdlib>

#include "host/mailer/address.h"
#include "host/paths.h"
#include "host/services/child_process.h"

namespace qort {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMailerPath = R"(\qort\cgi-bin\bmail)";

// The shared library or the executable that holds this code.
fs::path host_binary() {
  Dl_info symbol{};
  void* map = nullptr;
  dladdr1(kMailerPath.data(), &symbol, &map, RTLD_DL_LINKMAP);
  const char* const name = map ? static_cast<const link_map*>(map)->l_name : "";
  std::error_code unknown;
  return fs::canonical(*name ? name : "/proc/self/exe", unknown);
}

}  // namespace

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

// A build tree and an installed one both have bin/ beside lib/.
MailService::MailService(const RootFolder& root, std::chrono::milliseconds time_limit, Logs& logs,
                         std::string sender)
    : root_(root),
      time_limit_(time_limit),
      logs_(logs),
      sender_(std::move(sender)),
      own_mailer_(host_binary().parent_path() / "../bin/bmail") {}

bool MailService::run(const char* const* argv) const {
  const std::string_view suite_path = argv && argv[0] ? argv[0] : "";
  const auto failure = try_to_run(suite_path, argv);
  if (failure) logs_.error(concat("the mailer ", suite_path, ' ', *failure));
  return !failure;
}

std::optional<std::string> MailService::try_to_run(std::string_view suite_path,
                                                   const char* const* argv) const {
  std::string problem;
  const auto executable = executable_at(suite_path, problem);
  if (!executable) return concat("is not run: ", problem);
  const Opened error_log = logs_.open_error_log();
  if (!error_log) return concat("cannot be started: ", error_log.refusal.reason());
  return run_to_end({.executable = *executable,
                     .argv = argv,
                     .working_folder = root_.number(),
                     .error_log = error_log.file.number(),
                     .time_limit = time_limit_});
}

// Whatever stands at the place is run only when no one else could have put it there. When nothing
// does, the host's own mailer stands in.
std::optional<fs::path> MailService::executable_at(std::string_view suite_path,
                                                   std::string& problem) const {
  const auto place = map_path(suite_path);
  if (!place) return fs::path();
  const Opened found = root_.open_file(*place, O_PATH);
  const auto refusal = found ? root_.vouch_for_program(*place) : std::optional(found.refusal);
  if (!refusal) return root_.path() / *place;
  if (refusal->is_absence() && place == map_path(kMailerPath)) return own_mailer_;
  problem = refusal->reason();
  return std::nullopt;
}

}  // namespace qort
