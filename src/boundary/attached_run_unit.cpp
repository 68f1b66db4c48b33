// The C boundary. No exception gets past it.

#include "boundary/attached_run_unit.h"

#include <vector>

#include "boundary/library_programs.h"
#include "frame/run_unit.h"
#include "schema/guarded.h"
#include "vermalia/vermalia.h"

namespace vermalia {
namespace {

// Never destroyed at exit: the platform that a program's state would call may be gone by then.
RunUnit* attached = nullptr;

// Every C entry but attach and detach comes through here. A null name ends like an unlisted one,
// in VERMALIA_UNKNOWN_PROGRAM, but with nothing attached the answer is VERMALIA_NO_RUN_UNIT
// whatever the name.
template <class Action>
int with_program(const char* name, const Action& action) noexcept {
  return guarded<int>(VERMALIA_INTERNAL_ERROR, [&]() -> int {
    if (!attached) return VERMALIA_NO_RUN_UNIT;
    Callee* const program = name ? attached->find_in_library(name) : nullptr;
    return program ? action(*program) : int{VERMALIA_UNKNOWN_PROGRAM};
  });
}

}  // namespace

int enter(const char* name, std::initializer_list<void*> pointers) noexcept {
  return with_program(name, [&](Callee& program) {
    std::vector<vermalia_arg> arguments;
    arguments.reserve(pointers.size());
    for (void* pointer : pointers) {
      // The size of the vector before the push is the index of this pointer, so the first pointer
      // gets assumed_sizes[0]. With more pointers than sizes, at() throws and the caller gets
      // VERMALIA_INTERNAL_ERROR.
      arguments.push_back({pointer, program.entry()->assumed_sizes.at(arguments.size())});
    }
    return program.call({arguments.data(), arguments.size()});
  });
}

}  // namespace vermalia

using namespace vermalia;

int vermalia_attach(const vermalia_platform* platform) {
  // Detaching first frees the earlier unit, and leaves none attached when the platform is null or
  // the constructor throws.
  vermalia_detach();
  if (!platform) return VERMALIA_NO_RUN_UNIT;
  return guarded<int>(VERMALIA_INTERNAL_ERROR, [&] {
    attached = new RunUnit(*platform, library_programs());
    return 0;
  });
}

void vermalia_detach(void) {
  delete attached;
  // Reset so that a second detach deletes a null pointer, which does nothing.
  attached = nullptr;
}

int vermalia_call(const char* name, const vermalia_arg* args, size_t count) {
  return with_program(name, [&](Callee& program) { return program.call({args, count}); });
}

void vermalia_release(const char* name) {
  with_program(name, [](Callee& program) {
    program.release();
    return 0;
  });
}
