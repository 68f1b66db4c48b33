#include "bad_input/checked_caller.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "boundary/library_programs.h"
#include "vermalia/vermalia.h"

namespace {

// Counted by every throw in the process, and read by `CheckedCaller::make` after each call.
int exceptions_thrown = 0;

}  // namespace

// The guards of the library and of the host turn an exception into an ordinary failure. Every throw
// starts here, the standard library's too, so that none goes unnoticed.
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" VERMALIA_API void* __cxa_allocate_exception(size_t size) noexcept {
  ++exceptions_thrown;
  return reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_NEXT, "__cxa_allocate_exception"))(size);
}

namespace vermalia::testing {
namespace {

constexpr unsigned kSecondsForOneCall = 60;

constexpr std::string_view kSharedFolders[] = {R"(\qort\datos)", R"(\qort\sistemas\temp)",
                                               R"(\parametr)"};

// The register's name ends at its first blank, which may leave nothing: that leads nowhere either.
bool is_one_name(std::string_view name) {
  return name.empty() || (!is_all(name, '.') && !has_control_or(name, R"(\/:)"));
}

// `folder` has no drive, and "." is the current one. A drive that does not exist leads nowhere.
bool lies_in(std::string_view folder, std::string_view path) {
  if (folder == ".") return is_one_name(path);
  if (path.size() < 2 || !is_one_name(path.substr(0, 1)) || path[1] != ':') return false;
  path.remove_prefix(2);
  const bool has_subfolders = folder.ends_with('*');
  if (has_subfolders) folder.remove_suffix(2);
  if (!path.starts_with(concat(folder, '\\'))) return false;
  path.remove_prefix(folder.size() + 1);
  const size_t end = has_subfolders ? path.find('\\') : path.npos;
  return is_one_name(path.substr(0, end)) &&
         (end == path.npos || is_one_name(path.substr(end + 1)));
}

bool is_in_a_transaction(Workstation& user) {
  StatusArgument status;
  user.call("TRANSAC", OperationArgument(static_cast<int>(Operation::abort_transaction)), status,
            Bytes(), Bytes());
  return status.value() != static_cast<int>(Status::no_transaction);
}

}  // namespace

CheckedCaller::CheckedCaller(Workstation& user) : user_(user) {
  vermalia_attach(&user.watch().platform());
}

CheckedCaller::~CheckedCaller() {
  user_.watch().on_path = nullptr;
  vermalia_detach();
  EXPECT_EQ(user_.watch().open_files, 0);
}

void CheckedCaller::make(Call& call) {
  SCOPED_TRACE(call.program);
  // Heap blocks of their own and without a spare byte, so that the sanitizer sees an overrun.
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<vermalia_arg> arguments{argument(user_.common())};
  for (const std::string& text : call.arguments) {
    char* const block = blocks.emplace_back(std::make_unique<char[]>(text.size())).get();
    arguments.push_back({block, text.copy(block, text.size())});
  }

  user_.watch().on_path = [&](std::string_view path) { check_path(call, path); };
  exceptions_thrown = 0;
  alarm(kSecondsForOneCall);
  EXPECT_GE(vermalia_call(std::string(call.program).c_str(), arguments.data(), arguments.size()),
            0);
  alarm(0);
  EXPECT_EQ(exceptions_thrown, 0);
  EXPECT_FALSE(is_in_a_transaction(user_));

  for (size_t i = 0; i < blocks.size(); ++i) {
    call.arguments[i].assign(blocks[i].get(), call.arguments[i].size());
  }
}

// Two paths are the caller's to choose: the integration log's, and that of a file to be created.
void CheckedCaller::check_path(const Call& call, std::string_view path) {
  if (is_blank(path) || path == user_.common()[CommonArea::integration_log_path]) return;
  if (call.program == "OVRMR01" && path == call.arguments[2]) return;
  const std::string folded = lower_case(trim_right(path));
  const auto holds_it = [&](std::string_view folder) { return lies_in(folder, folded); };
  if (std::ranges::any_of(kSharedFolders, holds_it)) return;
  if (!call.own_folder.empty() && holds_it(call.own_folder)) return;
  ADD_FAILURE() << "a stray path: " << ::testing::PrintToString(folded);
}

void fit_arguments(Call& call) {
  const auto entry = std::ranges::find(library_programs(), call.program, &ProgramEntry::name);
  call.arguments.resize(entry->assumed_sizes.size() - 1);
  for (size_t i = 0; i < call.arguments.size(); ++i) {
    call.arguments[i].resize(entry->assumed_sizes[i + 1], ' ');
  }
}

}  // namespace vermalia::testing
