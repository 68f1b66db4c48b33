#include "frame/run_unit.h"

namespace vermalia {

int Callee::call_library(Arguments arguments) {
  if (!entry_) return VERMALIA_UNKNOWN_PROGRAM;
  if (const int refusal = arguments.check(entry_->parameter_sizes)) return refusal;
  if (!state_) state_ = entry_->make();
  const int answer = state_->call(unit_, arguments);
  return unit_.has_ended() ? VERMALIA_NO_RUN_UNIT : answer;
}

void Callee::release() {
  state_.reset();
  if (suite_program_) unit_.platform().release_program(unit_.platform().context, suite_program_);
}

RunUnit::RunUnit(const vermalia_platform& platform, std::span<const ProgramEntry> programs)
    : platform_(platform) {
  for (const ProgramEntry& entry : programs) {
    callees_.try_emplace(upper_case(entry.name), *this, &entry, nullptr);
  }
}

Callee& RunUnit::find(std::string_view name) {
  const std::string bare_name(trim_right(name));
  const std::string key = upper_case(bare_name);
  if (const auto known = callees_.find(key); known != callees_.end()) return known->second;
  void* const suite_program = platform_.find_program(platform_.context, bare_name.c_str());
  return callees_.try_emplace(key, *this, nullptr, suite_program).first->second;
}

Callee* RunUnit::find_in_library(std::string_view name) {
  const auto known = callees_.find(upper_case(trim_right(name)));
  return known != callees_.end() && known->second.entry() ? &known->second : nullptr;
}

void RunUnit::end(int exit_code) {
  has_ended_ = true;
  platform_.end_run_unit(platform_.context, exit_code);
}

}  // namespace vermalia
