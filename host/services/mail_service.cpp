#include "host/services/mail_service.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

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
  const char* const setting = std::getenv("QORT_MAIL_SENDER");
  std::string sender = setting && *setting ? setting : "vermalia@localhost";
  if (parse_address(sender)) return sender;
  problem = not_one_address("QORT_MAIL_SENDER", sender);
  return std::nullopt;
}

// A build tree and an installed one both have bin/ beside lib/.
MailService::MailService(fs::path root, std::chrono::milliseconds time_limit, Logs& logs,
                         std::string sender)
    : root_(std::move(root)),
      time_limit_(time_limit),
      logs_(logs),
      sender_(std::move(sender)),
      own_mailer_(host_binary().parent_path() / "../bin/bmail") {}

bool MailService::run(const char* const* argv) const {
  const std::string_view suite_path = argv && argv[0] ? argv[0] : "";
  const auto failure = run_to_end({.executable = executable_at(suite_path),
                                   .argv = argv,
                                   .working_folder = root_,
                                   .error_log = logs_.error_log(),
                                   .time_limit = time_limit_});
  if (failure) logs_.error(concat("the mailer ", suite_path, ' ', *failure));
  return !failure;
}

fs::path MailService::executable_at(std::string_view suite_path) const {
  const auto place = map_path(suite_path);
  if (!place) return {};
  const fs::path installed = root_ / *place;
  const bool is_own = place == map_path(kMailerPath) && access(installed.c_str(), F_OK) != 0;
  return is_own ? own_mailer_ : installed;
}

}  // namespace qort
