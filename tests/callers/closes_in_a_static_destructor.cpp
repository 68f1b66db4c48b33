// Usage: closes_in_a_static_destructor ROOT_FOLDER
// Has `qort_close` run by the destructor of an object of its own with static storage, made before
// `main` and so destroyed after everything that `qort_open` made.
#include "caller.h"
#include "qort/host.h"

namespace {

struct Closer {
  Closer() = default;
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;
  ~Closer() { qort_close(); }
} closer;

}  // namespace

int main(int argc, char** argv) { return argc == 2 ? open_and_work(argv[1], "00010145678912") : 2; }
