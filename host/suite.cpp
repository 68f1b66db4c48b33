/*
 * Gathers the host's programs in one table and runs them by name for a caller. The constructor
 * builds the shared services and enters each group of programs, which work on those same services.
 * A caller looks a program up with `find` and passes the entry to `call`, which checks the
 * arguments before running it; negative answers go to the error log. `end_run` shuts this down and
 * exits the process.
 */
#include "host/suite.h"

#include <cstdlib>

#include "host/modules/module_tables.h"
#include "host/services/services.h"

namespace qort {
namespace {

std::string_view reason_for(int refusal) {
  switch (refusal) {
    case VERMALIA_UNKNOWN_PROGRAM:
      return "unknown program";
    case VERMALIA_WRONG_ARGUMENT_COUNT:
      return "wrong argument count";
    case VERMALIA_SHORT_ARGUMENT:
      return "an argument is too short";
    case VERMALIA_NO_RUN_UNIT:
      return "the run has ended";
    default:
      return "internal error";
  }
}

}  // namespace

Suite::Suite(RootFolder root, const HostOptions& options, std::unique_ptr<RecordManager> records,
             MailSettings mail)
    : root_(std::move(root)),
      clock_(options.clock),
      logs_(root_, clock_),
      files_(root_),
      mail_(root_, options.mailer_time_limit, logs_, std::move(mail)),
      records_(std::move(records)) {
  // The callback holds `this`, so the suite must stay at its address while the records can still
  // report.
  records_->tell_failures_to([this](std::string_view line) { logs_.error(line); });
  offer(record_manager_programs(*records_));
  offer(module_table_programs(*records_, logs_));
  offer(dictionary_services());
  offer(file_services(*records_, files_));
  offer(log_services(logs_));
  offer(date_services());
  offer(text_services());
  offer(print_services(root_, "printed"));
}

void Suite::offer(Programs programs) {
  for (Program& program : programs) {
    // The name and the check are taken from `program` before it is moved into the table. If a name
    // is already there, `emplace` keeps the earlier entry.
    std::string name = upper_case(program.name);
    ParameterCheck check(program.parameter_sizes);
    programs_.emplace(std::move(name), Offered{std::move(program), std::move(check)});
  }
}

Suite::Offered* Suite::find(std::string_view name) {
  // Case and padding on the right don't matter: "Abc  " is looked up as "ABC".
  const auto known = programs_.find(upper_case(trim_right(name)));
  if (known != programs_.end()) return &known->second;
  log_refusal(name, VERMALIA_UNKNOWN_PROGRAM);
  return nullptr;
}

int Suite::call(const Offered& offered, const vermalia_arg* args, size_t count) {
  // `end_run` empties `records_`, so a later call is answered here without checking its arguments.
  int answer = records_ ? offered.check(args, count) : VERMALIA_NO_RUN_UNIT;
  if (answer == 0) answer = offered.program.run({args, count});
  // A program's own negative answer is logged too, as "internal error" if `reason_for` has no
  // words for it.
  if (answer < 0) log_refusal(offered.program.name, answer);
  return answer;
}

void Suite::log_refusal(std::string_view program, int answer) {
  logs_.error(concat("call of \"", trim_right(program), "\" refused: ", reason_for(answer)));
}

// The programs stay, without their work, since an exit handler may still hold one and call it.
void Suite::end_run(int exit_code) {
  for (auto& entry : programs_) entry.second.program.run = nullptr;
  // Dropped before `std::exit`, so that calls from exit handlers find the run ended.
  records_.reset();
  logs_.flush();
  std::exit(exit_code);
}

}  // namespace qort
