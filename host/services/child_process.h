#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace qort {

// The working folder and the error log are open descriptors of this process.
struct Command {
  std::filesystem::path executable;
  const char* const* argv;
  int working_folder;
  int error_log;  // its standard error is added to this
  std::chrono::milliseconds time_limit;
};

// Runs a command with no shell and none of this process's open files. At the time limit it is
// killed, with whatever it has started. Nothing when it succeeded, otherwise what went wrong.
std::optional<std::string> run_to_end(const Command& command);

}  // namespace qort
