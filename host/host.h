// One user's view of an installation: the suite's programs, files and clock, as a platform.
// Several hosts, in one process or in many, may share a root folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fields/calendar.h"
#include "host/program.h"
#include "schema/common_area.h"
#include "vermalia/platform.h"

namespace qort {

struct HostOptions {
  std::function<Moment()> clock;  // the system's, unless one is given
  // How long a writer waits for its turn before it answers 84.
  std::chrono::milliseconds writer_patience = std::chrono::minutes(1);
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
};

}  // namespace qort
