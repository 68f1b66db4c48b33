/*
 * Turns the program arguments into a request and runs it in two passes: the selection first fills
 * the daily aggregates completely, then the walk judges them one by one. Both passes share the
 * operation classes, and the recorder leaves the keys of its alerts in a work file for the
 * stamping that ends the run.
 */
#include "monitoring/loans/loan_monitoring.h"

#include "frame/process.h"
#include "monitoring/loans/selection.h"
#include "monitoring/loans/walk.h"

namespace vermalia::loans {
namespace {

constexpr std::string_view kProgramTag = "Ovrmr07";
constexpr std::string_view kOneMovement = "R";

using DateArgument = Chars<8>;
using ModeArgument = Chars<1>;
using MovementKeyArgument = Chars<LoanMovementRecord::movement_key.kWidth>;

// The movement key is read only in mode "R". The period is filled in either way, since it also
// goes into the settings of the walk.
Request request_of(Arguments arguments) {
  Request request{.period = {Date::from_text(arguments.as<DateArgument>(1).value()),
                             Date::from_text(arguments.as<DateArgument>(2).value())}};
  if (arguments.as<ModeArgument>(3).value() == kOneMovement) {
    request.movement_key = arguments.as<MovementKeyArgument>(4).value();
  }
  return request;
}

class LoanMonitoring : public Process {
 public:
  LoanMonitoring() : Process(kProgramTag) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    // It lives outside monitor() because the stamping also follows a failed run, whose committed
    // alerts have their keys in it.
    NewAlerts new_alerts(context);
    if (!monitor(context, request_of(arguments), new_alerts)) context.flag_error();
    close_reference_tables(context, kLoanMonitoringProfiles);
    // The exit is logged here, ahead of the stamping, so run() returns the unlogged exit.
    log_exit(context);
    if (!new_alerts.stamp_again(log_)) context.flag_error();
    return Exit::unlogged;
  }

  Result<> monitor(const Context& context, const Request& request, NewAlerts& new_alerts) {
    const auto found = read_monitor_settings<Ovrma18ParameterRecord>(context, kLoanParameters);
    if (!found) return found.error();
    // No parameters is an empty result and not a failure. The work files have not been created at
    // this point.
    if (!*found) return {};
    // The recorder keeps a reference to these parameters, so they have to outlive it.
    const Settings settings{**found, request.period};

    DailyAggregates aggregates(context);
    if (auto created = aggregates.create(); !created) return created;
    if (auto created = new_alerts.create(); !created) return created;
    OperationClasses classes(context);
    Selection selection(context, settings.parameters, classes, aggregates);
    if (auto selected = selection.select(request); !selected) return selected;

    Recorder recorder(context, settings.parameters, log_, new_alerts);
    return Walk(context, settings, classes, recorder).through(aggregates);
  }

  IntegrationLog log_{kProgramTag};  // later calls write through it without opening it again
};

}  // namespace

ProgramEntry loan_monitoring_program() {
  return process_entry<LoanMonitoring>(
      "OVRMR07",
      {DateArgument::kSize, DateArgument::kSize, ModeArgument::kSize, MovementKeyArgument::kSize});
}

}  // namespace vermalia::loans
