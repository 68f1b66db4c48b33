// Calls programs through the C boundary, and checks what must hold whatever they are given.
#pragma once

#include <vector>

#include "bad_input/institution.h"
#include "support/installation.h"

namespace vermalia::testing {

// Attaches the library to the user's platform for as long as it lives.
class CheckedCaller {
 public:
  explicit CheckedCaller(Workstation& user);
  CheckedCaller(const CheckedCaller&) = delete;
  CheckedCaller& operator=(const CheckedCaller&) = delete;
  // Checks that the library has left no file open.
  ~CheckedCaller();

  // Each argument must have the size that `fit_arguments` gives it, and comes back as the program
  // left it. A check fails when the call is refused, when anything throws, when a transaction is
  // left open and when a path leaves its folder. A call that hangs ends the process with SIGALRM.
  void make(Call& call);

 private:
  void check_path(const Call& call, std::string_view path);

  Workstation& user_;
};

// Cuts or pads each argument to the size that the program's entry point takes it to have.
void fit_arguments(Call& call);

}  // namespace vermalia::testing
