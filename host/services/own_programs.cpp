#include "host/services/own_programs.h"

#include <dlfcn.h>
#include <link.h>

namespace qort {
namespace {

namespace fs = std::filesystem;

// Some object of the host's binary.
constexpr char kInTheHost = 0;

// The shared library or the executable that holds this code.
fs::path host_binary() {
  Dl_info symbol{};
  void* map = nullptr;
  dladdr1(&kInTheHost, &symbol, &map, RTLD_DL_LINKMAP);
  const char* const name = map ? static_cast<const link_map*>(map)->l_name : "";
  std::error_code unknown;
  return fs::canonical(*name ? name : "/proc/self/exe", unknown);
}

}  // namespace

// The binary's path has no links, so "../" leads where it says. Without it, nothing is found: a
// path relative to the current folder would lead wherever the caller stands.
fs::path own_program(std::string_view name) {
  const fs::path binary = host_binary();
  if (binary.empty()) return {};
  return (binary.parent_path() / "../bin" / name).lexically_normal();
}

}  // namespace qort
