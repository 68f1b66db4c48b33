// One signed-on user's run of the library: the platform, and the lasting state of every program.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fields/calendar.h"
#include "frame/program.h"
#include "vermalia/platform.h"

namespace vermalia {

// A name, resolved: a program of the library, one of the suite, or none.
class Callee {
 public:
  Callee(RunUnit& unit, const ProgramEntry* entry, void* suite_program)
      : unit_(unit), entry_(entry), suite_program_(suite_program) {}

  // Negative when the call could not be made; its arguments are then untouched.
  inline int call(Arguments arguments);
  template <class... Items>
  int operator()(Items&&... items) {
    return call(argument_list(items...));
  }

  // Drops the program's lasting state, so that its next call is a first call.
  void release();

  // Null unless it is a program of the library.
  const ProgramEntry* entry() const { return entry_; }

 private:
  int call_library(Arguments arguments);

  RunUnit& unit_;
  const ProgramEntry* entry_;
  void* suite_program_;
  std::unique_ptr<Program> state_;
};

class RunUnit {
 public:
  // `programs` outlives the run unit. A name that is not among them is sought in the suite.
  RunUnit(const vermalia_platform& platform, std::span<const ProgramEntry> programs);
  RunUnit(const RunUnit&) = delete;
  RunUnit& operator=(const RunUnit&) = delete;

  // Without regard to case or trailing blanks. The answer is good for the run unit's life.
  Callee& find(std::string_view name);
  // Null for a name that is not the library's.
  Callee* find_in_library(std::string_view name);

  // The services that every call needs, found once.
  Callee& record_manager() { return kept(record_manager_, "_BTRV"); }
  Callee& usage_log() { return kept(usage_log_, "Sdaxr974"); }
  Callee& usage_table() { return kept(usage_table_, "SHUBA04"); }

  const vermalia_platform& platform() const { return platform_; }
  Moment now() const {
    const vermalia_moment moment = platform_.now(platform_.context);
    return {Date(moment.date), Time(moment.time)};
  }
  void pause(unsigned milliseconds) const { platform_.pause(platform_.context, milliseconds); }

  // How many transactions the library has aborted. When it changes, whatever was remembered of
  // stored records may no longer hold.
  size_t abort_count() const { return abort_count_; }
  void count_abort() { ++abort_count_; }

  // Ends the whole run. Where the platform lets this return, every later call is refused.
  void end(int exit_code);
  bool has_ended() const { return has_ended_; }

 private:
  Callee& kept(Callee*& place, std::string_view name) {
    return place ? *place : *(place = &find(name));
  }

  vermalia_platform platform_;
  std::unordered_map<std::string, Callee> callees_;  // by upper-case name
  Callee* record_manager_ = nullptr;
  Callee* usage_log_ = nullptr;
  Callee* usage_table_ = nullptr;
  size_t abort_count_ = 0;
  bool has_ended_ = false;
};

// Every call of a table program makes three calls of the suite's, so those go straight on.
int Callee::call(Arguments arguments) {
  if (unit_.has_ended()) return VERMALIA_NO_RUN_UNIT;
  if (suite_program_) {
    const vermalia_platform& platform = unit_.platform();
    return platform.call_program(platform.context, suite_program_, arguments.data(),
                                 arguments.size());
  }
  return call_library(arguments);
}

}  // namespace vermalia
