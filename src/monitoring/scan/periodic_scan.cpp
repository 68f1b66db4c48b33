/*
 * Runs the scan as a process: it reads the settings, collects and evaluates the period's movements
 * unless the mode argument says otherwise, and sends a completion notice if the error flag is set.
 * Failures do not change the exit value; they reach the caller through the flag and the message
 * text.
 */
#include "monitoring/scan/periodic_scan.h"

#include "frame/process.h"
#include "monitoring/scan/collection.h"
#include "monitoring/scan/evaluation.h"

namespace vermalia::scan {
namespace {

using DateArgument = Chars<8>;
using ModeArgument = Chars<1>;

constexpr std::string_view kProgramTag = "Ovrmr14";
constexpr std::string_view kWithoutCollecting = "R";

// Failures are told apart by their source. One from MOVTOS with status 35 reads "MOVTOS respondio
// con el estado 35".
std::string cause_of(const Failure& failure) {
  if (failure.source == kSumTooLarge.source) return "una suma tiene mas de 15 digitos";
  return concat(failure.source, " respondio con el estado ",
                std::to_string(static_cast<int>(failure.status)));
}

// A scan that was cut short must never look like one that found nothing.
void report(const Context& context, const Failure& failure) {
  if (failure.source == kFlaggedElsewhere.source) return;
  // run_with tests this flag to decide on the completion notice, so a failed scan must be reported
  // before that test.
  context.flag_error();
  context.common.set(CommonArea::message_text, concat("No termino: ", cause_of(failure)));
}

Result<> scan_period(const Context& context, const Settings& settings, const Period& period,
                     CaseBook& cases) {
  CollectedMovements collected(context);
  const Result<Progress> progress = collect_movements(context, settings, period, collected);
  if (!progress) return progress.error();
  // A stop counts as success here, but nothing is evaluated, so no cases arise from a partial
  // collection.
  if (*progress == Progress::stop) return {};
  return Evaluation(context, settings, period, cases).run(collected);
}

class PeriodicScan : public Process {
 public:
  PeriodicScan() : Process(kProgramTag) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    const Found<Settings> settings =
        read_monitor_settings<Ovrma42ParameterRecord>(context, kScanParameters);
    if (!settings) {
      report(context, settings.error());
    } else if (*settings) {
      // If the look-up succeeds but there are no settings, nothing is scanned or reported. The
      // reference tables are closed in all three outcomes.
      run_with(context, **settings, arguments);
    }
    close_reference_tables(context, kScanProfiles);
    return Exit::logged;
  }

  void run_with(const Context& context, const Settings& settings, Arguments arguments) {
    notices::Notifier notifier(context, notices::kScanNotices,
                               notices::recipients_of(settings.parameters));
    if (arguments.as<ModeArgument>(3).value() != kWithoutCollecting) {
      CaseBook cases(context, settings.parameters, log_, notifier);
      // The period stands for the caller's own arguments, which Rules overwrites during the
      // evaluation. Its days can be relied on only until then.
      const Period period{arguments.as<DateArgument>(1), arguments.as<DateArgument>(2)};
      const Result<> scanned = scan_period(context, settings, period, cases);
      if (!scanned) report(context, scanned.error());
    }
    if (context.error_flagged()) notifier.send_completion();
  }

  IntegrationLog log_{kProgramTag};  // later calls write through it without opening it again
};

}  // namespace

ProgramEntry periodic_scan_program() {
  // The sizes stand in argument order, counted from 1 as in run_with: two dates, then the mode.
  // Change the list and those numbers together.
  return process_entry<PeriodicScan>(
      "OVRMR14", {DateArgument::kSize, DateArgument::kSize, ModeArgument::kSize, kUnmeasured});
}

}  // namespace vermalia::scan
