// The C boundary of the host, and the only place where it meets the library.

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "host/cancellation_held.h"
#include "host/host.h"
#include "qort/host.h"
#include "schema/guarded.h"
#include "vermalia/vermalia.h"

namespace qort {
namespace {

// A name, resolved.
struct Callee {
  std::string name;
  void* host_program;  // null for a program of the library
};

// A host with the library attached to it.
class SignedOnUser {
 public:
  explicit SignedOnUser(std::unique_ptr<Host> host);

  Host& host() { return *host_; }
  const vermalia_platform& platform() const { return platform_; }

  Callee* find(std::string_view name) {
    if (const auto known = callees_.find(name); known != callees_.end()) return &known->second;
    Callee callee{std::string(name), nullptr};
    if (!is_in_library(callee.name)) {
      callee.host_program = host_->platform().find_program(platform_.context, callee.name.c_str());
      if (!callee.host_program) return nullptr;
    }
    return &callees_.emplace(name, std::move(callee)).first->second;
  }

  int call(const Callee& callee, const vermalia_arg* args, size_t count) {
    if (callee.host_program) {
      return host_->platform().call_program(platform_.context, callee.host_program, args, count);
    }
    const int answer = vermalia_call(callee.name.c_str(), args, count);
    if (answer < 0) host_->log_refusal(callee.name, answer);
    return answer;
  }

  void release(const Callee& callee) {
    if (callee.host_program) {
      host_->platform().release_program(platform_.context, callee.host_program);
    } else {
      vermalia_release(callee.name.c_str());
    }
  }

 private:
  // Every program takes the common area, so a call without arguments is refused and runs nothing.
  static bool is_in_library(const std::string& name) {
    return vermalia_call(name.c_str(), nullptr, 0) != VERMALIA_UNKNOWN_PROGRAM;
  }

  std::unique_ptr<Host> host_;
  vermalia_platform platform_;
  std::map<std::string, Callee, std::less<>> callees_;
};

// Never destroyed at exit, when a call may be under way.
SignedOnUser* user = nullptr;

// A process that exits without `qort_close` still leaves its usage records.
struct FlushAtExit {
  ~FlushAtExit() {
    const CancellationHeld held;
    if (user) user->host().flush_logs();
  }
} flush_at_exit;

void* find_program(void* /*context*/, const char* name) {
  return guarded<void*>(nullptr, [&] { return user ? user->find(name ? name : "") : nullptr; });
}

int call_program(void* /*context*/, void* program, const vermalia_arg* args, size_t count) {
  if (!user) return VERMALIA_NO_RUN_UNIT;
  if (!program) return VERMALIA_UNKNOWN_PROGRAM;
  return guarded<int>(VERMALIA_INTERNAL_ERROR,
                      [&] { return user->call(*static_cast<Callee*>(program), args, count); });
}

void release_program(void* /*context*/, void* program) {
  if (user && program) user->release(*static_cast<Callee*>(program));
}

SignedOnUser::SignedOnUser(std::unique_ptr<Host> host)
    : host_(std::move(host)), platform_(host_->platform()) {
  platform_.find_program = find_program;
  platform_.call_program = call_program;
  platform_.release_program = release_program;
}

// Nothing on success, otherwise what is wrong.
std::optional<std::string> sign_on(const char* root, void* common_area) {
  if (!root || !common_area) return "it needs a root folder and a common area";
  std::string problem;
  auto host = Host::open(root, {}, problem);
  if (!host) return problem;
  auto opened = std::make_unique<SignedOnUser>(std::move(host));
  // `qort_open` is given a whole common area.
  const Bytes whole_area(static_cast<char*>(common_area), CommonArea::kSize);
  opened->host().sign_on(overlay<CommonArea>(whole_area));
  if (vermalia_attach(&opened->host().platform()) != 0) return "the library cannot be attached";
  user = opened.release();
  return std::nullopt;
}

int fail_to_open(const char* problem) {
  std::fprintf(stderr, "qort_open: %s\n", problem);
  return 1;
}

}  // namespace
}  // namespace qort

using namespace qort;

int qort_open(const char* root, void* common_area) {
  const CancellationHeld held;
  qort_close();
  try {
    const auto problem = sign_on(root, common_area);
    return problem ? fail_to_open(problem->c_str()) : 0;
  } catch (const std::exception& exception) {
    return fail_to_open(exception.what());
  }
}

int qort_call(const char* name, const vermalia_arg* args, size_t count) {
  const CancellationHeld held;
  return call_program(nullptr, find_program(nullptr, name), args, count);
}

const vermalia_platform* qort_platform(void) { return user ? &user->platform() : nullptr; }

// The library goes first: its programs close their files through the host.
void qort_close(void) {
  const CancellationHeld held;
  if (!user) return;
  vermalia_detach();
  delete std::exchange(user, nullptr);
}
