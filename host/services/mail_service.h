// Runs the mailer for the library.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "host/services/logs.h"

namespace qort {

// The setting QORT_MAIL_SENDER, "vermalia@localhost" when it is not set. Nothing, and the reason
// in `problem`, when it is not one address, in the mailer's own forms.
std::optional<std::string> mail_sender_setting(std::string& problem);

class MailService {
 public:
  // `sender` is the setting QORT_MAIL_SENDER.
  MailService(const RootFolder& root, std::chrono::milliseconds time_limit, Logs& logs,
              std::string sender);

  const std::string& sender() const { return sender_; }

  // Runs the executable at the suite path `argv[0]`, in the root folder, and answers whether it
  // succeeded in time. The error log tells why not. Unless the installation has a mailer of its own
  // at \qort\cgi-bin\bmail, that path stands for the `bmail` that came with the host. One that
  // anyone but root or this process's user could have put there is not run.
  bool run(const char* const* argv) const;

 private:
  // Nothing when it succeeded, otherwise what went wrong.
  std::optional<std::string> try_to_run(std::string_view suite_path, const char* const* argv) const;
  // Nothing when it may not be run, and `problem` says why.
  std::optional<std::filesystem::path> executable_at(std::string_view suite_path,
                                                     std::string& problem) const;

  const RootFolder& root_;
  std::chrono::milliseconds time_limit_;
  Logs& logs_;
  std::string sender_;
  std::filesystem::path own_mailer_;
};

}  // namespace qort
