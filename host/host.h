// One user's view of an installation: the suite's programs, files and clock, as a platform.
// Several hosts, in one process or in many, may share a root folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fields/calendar.h"
#include "host/program.h"
#include "schema/common_area.h"
#include "vermalia/platform.h"

namespace qort {

class Suite;

struct HostOptions {
  std::function<Moment()> clock;  // the system's, unless one is given
  // How long a writer waits for its turn before it answers 84.
  std::chrono::milliseconds writer_patience = std::chrono::minutes(1);
  // How long the mailer may take over one notice.
  std::chrono::milliseconds mailer_time_limit = std::chrono::seconds(30);
};

class Host {
 public:
  // Opens the installation under `root`, making it if need be. On failure gives null, and the
  // reason in `problem`.
  static std::unique_ptr<Host> open(const std::filesystem::path& root, const HostOptions& options,
                                    std::string& problem);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  // Rolls back an open transaction and flushes the logs.
  ~Host();

  // Fills the common area for the default user.
  void sign_on(CommonArea& common) const;

  // Finds the host's own programs only. Good for as long as the host lives.
  const vermalia_platform& platform() const;

  // Writes out what the usage log has buffered.
  void flush_logs();

  // Tells the error log of a call that got the negative `answer`. The platform does so by itself.
  void log_refusal(std::string_view program, int answer);

 private:
  explicit Host(std::unique_ptr<Suite> suite);

  std::unique_ptr<Suite> suite_;
  vermalia_platform platform_;
};

}  // namespace qort
