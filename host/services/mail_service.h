// Runs the mailer for the library.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/mailer/delivery.h"
#include "host/services/child_process.h"
#include "host/services/logs.h"

namespace qort {

// The two settings as qort_open checks them, which hold for as long as the installation is open,
// whatever the caller does with its environment meanwhile.
struct MailSettings {
  std::string sender;  // QORT_MAIL_SENDER, "vermalia@localhost" when it is not set
  Delivery delivery;   // QORT_MAIL_DELIVERY
};

// Nothing, and the reason in `problem`, when the sender is not one address, in the mailer's own
// forms, or the way of delivery is neither.
std::optional<MailSettings> mail_settings(std::string& problem);

class MailService {
 public:
  MailService(const RootFolder& root, std::chrono::milliseconds time_limit, Logs& logs,
              MailSettings settings);

  const std::string& sender() const { return sender_; }

  // Runs the executable at the suite path `argv[0]`, in the root folder, and answers whether it
  // succeeded in time. The error log tells why not. Unless the installation has a mailer of its own
  // at \qort\cgi-bin\bmail, that path stands for the `bmail` that came with the host, which gets
  // the way of delivery of the settings. Either gets this process's environment otherwise. One that
  // anyone but root or this process's user could have put there is not run. What runs is the file
  // that was checked, whatever is put in its place, or in that of a folder on the way, meanwhile.
  //
  // A notice that an installation's own mailer does not send, or that ours cannot start or finish,
  // is kept in the outbox, as ours keeps one in outbox mode, and the error log tells where. When
  // nothing tells the mailer's outcome, the notice may have gone out all the same: it is kept, and
  // the error log says so, so that nobody sends it twice without looking.
  bool run(const char* const* argv) const;

 private:
  // The file to run, found with O_PATH, or why nothing is.
  struct Program {
    Descriptor file;
    bool is_ours = false;  // our bmail, which keeps in the outbox what it does not send
    std::string failure;   // when it is not open
  };

  Program program_at(std::string_view suite_path) const;
  std::optional<Failure> try_to_run(const Program& program, const char* const* argv) const;
  // Keeps the notice that the options of `argv` make, and gives the line that says why and where,
  // after `told` of the `failure`, and whether the notice may have gone out all the same.
  std::string keep(const char* const* argv, const Failure& failure, std::string_view told) const;

  const RootFolder& root_;
  std::chrono::milliseconds time_limit_;
  Logs& logs_;
  std::string sender_;
  std::vector<std::string> entries_for_ours_;  // as ours finds them in its environment
  std::filesystem::path own_mailer_;
};

}  // namespace qort
