#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace vermalia::testing {

// A running shell command, and what it prints. Its owner waits for it to end. The command, and
// what it starts in its process group, ends with the thread that made this: so a test stopped
// midway leaves none of it running.
class CommandOutput {
 public:
  explicit CommandOutput(const std::string& command);
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;
  ~CommandOutput() { end(); }

  std::string line() { return up_to('\n'); }
  std::string rest() { return up_to(EOF); }
  // Waits for the command to end, and gives its wait status; -1 once it has been given.
  int end();

 private:
  std::string up_to(int end);

  std::FILE* pipe_ = nullptr;
  pid_t guard_ = -1;
};

}  // namespace vermalia::testing
