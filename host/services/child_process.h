#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qort {

// The program, the working folder and the error log are open descriptors of this process.
struct Command {
  int program;  // the very file that is run, open at least with O_PATH
  const char* const* argv;
  int working_folder;
  int error_log;  // its standard error is added to this
  std::chrono::milliseconds time_limit;
  const char* const* environment = nullptr;  // this process's own when there is none
  // Where the program lies, for the reason why it cannot be started; none where its name says.
  std::string_view place;
};

struct Failure {
  std::string reason;  // such as "failed with exit code 1"
  int exit_code = 0;   // when it exited of itself, its code, which is not 0
  // When nothing tells how it ended, nor whether it did its work.
  bool is_unknown = false;
};

// "cannot be started: No such file or directory", or with the program's `place`, "cannot be
// started as /opt/vermalia/bin/bmail: No such file or directory".
Failure cannot_be_started(int error, std::string_view place = {});

// Runs a command through the host's own watcher, bin/qort_watcher (see own_program), which starts
// it in a process group of its own, with no shell, standard input and output at /dev/null, and none
// of this process's open files but the program's own, which a script's interpreter reads it
// through, and the command's environment. At the time limit it is killed, with whatever it has
// started in its group, even once it has left that group; one that has ended by itself meanwhile
// gives its own outcome. It gets the signals that this process blocks and ignores, but SIGCHLD at
// its default. Nothing when it succeeded, otherwise what went wrong.
//
// What this process does with SIGCHLD changes nothing of that, nor does whatever child its own
// handlers wait for: the command is the watcher's child, and the watcher tells its outcome through
// a pipe. The watcher is this process's child, which the caller may reap, or leave to the system;
// otherwise it is reaped here, also where the system gives no pidfd for it. Only when the watcher
// ends without a word, as when someone kills it, is the outcome unknown.
std::optional<Failure> run_to_end(const Command& command);

}  // namespace qort
