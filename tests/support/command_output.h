#pragma once

#include <cstdio>
#include <string>
#include <utility>

namespace vermalia::testing {

// A running shell command, and what it prints. Its owner waits for it to end.
class CommandOutput {
 public:
  explicit CommandOutput(const std::string& command) : pipe_(popen(command.c_str(), "re")) {}
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;
  ~CommandOutput() { end(); }

  std::string line() { return up_to('\n'); }
  std::string rest() { return up_to(EOF); }
  // Waits for the command to end, and gives its wait status; -1 once it has been given.
  int end() { return pipe_ ? pclose(std::exchange(pipe_, nullptr)) : -1; }

 private:
  std::string up_to(int end) {
    std::string text;
    for (int c = 0; (c = std::fgetc(pipe_)) != end && c != EOF;) text += static_cast<char>(c);
    return text;
  }

  std::FILE* pipe_;
};

}  // namespace vermalia::testing
