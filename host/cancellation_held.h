// Every call into the host from its caller's thread, which the caller may cancel at any moment.
#pragma once

#include <pthread.h>

namespace qort {

// While it lives, the calling thread cannot be cancelled: a cancellation that the caller asks for
// before or meanwhile acts at the thread's next cancellation point once the host has answered, as
// the caller's own state of cancellation, restored, lets it. Inside, it would act at any read,
// write, close or wait of the host's, and unwind the host's and the library's frames, where a
// destructor or the boundary's catch of every exception ends the process instead.
class CancellationHeld {
 public:
  CancellationHeld() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state_); }
  CancellationHeld(const CancellationHeld&) = delete;
  CancellationHeld& operator=(const CancellationHeld&) = delete;
  ~CancellationHeld() { pthread_setcancelstate(state_, nullptr); }

 private:
  int state_ = PTHREAD_CANCEL_ENABLE;
};

}  // namespace qort
