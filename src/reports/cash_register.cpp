/*
 * Reads one institution's registrations of a period by date and prints those that belong in the
 * register, each as a detail line followed by one line for each role. Lines reach the text file
 * and the print spool through the same step, so both get the same text. Page breaks follow from a
 * running height that the printer holds for a single run. The file is finished only when the whole
 * read has succeeded. The second program merely passes its call on to the first.
 */
#include "reports/cash_register.h"

#include "frame/core_tables.h"
#include "frame/process.h"
#include "reports/register_file.h"
#include "reports/spool_job.h"
#include "suite/codes.h"
#include "suite/lookup.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

constexpr std::string_view kProgramName = "OVRMT02A";
// The register is always this institution's, whichever one is signed on.
constexpr std::string_view kRegisteredInstitution = "0001";

bool belongs_in_register(const RegistrationRecord& registration) {
  return registration[R::form_mark] == R::kPrinted || registration[R::accum_mark] == R::kIndividual;
}

// Breaks the registrations' lines into pages, and hands each line to the file and to the spool.
class RegisterPrinter {
 public:
  RegisterPrinter(const Context& context, const Period& period, RegisterFile& file)
      : common_(context.common),
        period_(period),
        currencies_(context, kCurrencies),
        file_(file),
        job_(context, file.name()) {}

  // Each line finds its own place, so a page may end between a registration's detail line and its
  // participants.
  void print(const RegistrationRecord& registration) {
    print_on_page(detail_line(registration, currency_name(registration)));
    for (const Role role : kRoles) print_on_page(participant_line(registration, role));
  }

 private:
  std::string currency_name(const RegistrationRecord& registration) {
    const std::string_view code = registration[R::currency_code];
    if (code == kLocalCurrency) return std::string(common_[CommonArea::home_currency_name]);
    // A failed look-up is treated like an unknown currency: the code is printed in place of the
    // name, and the register goes on.
    const auto currency = unless_failed(currencies_.find(registration[R::institution_code], code));
    return std::string(currency ? (*currency)[CurrencyRecord::description] : code);
  }

  void print_on_page(const PrintedLine& line) {
    // The height is tested before the line is added. With a page length of 60, a line is still
    // sent at height 60, and the one after it begins a new page. Since the first page begins only
    // here, a period with nothing to print gets no heading.
    if (page_ == 0 || height_ > page_length()) begin_page();
    send(line);
    height_ += static_cast<int>(line.advance);
  }

  int64_t page_length() const { return common_[CommonArea::print_positions[1]]; }

  void begin_page() {
    // Headings go straight to `send`. The old height still stands at this point, so from the
    // second page on `print_on_page` would begin yet another page for each heading line, without
    // end.
    for (const PrintedLine& line : heading_lines(common_, period_, ++page_)) send(line);
    height_ = kHeadingHeight;
  }

  // Takes a copy, so that the control bytes are blanked once for both receivers and the caller's
  // line stays as it was.
  void send(PrintedLine line) {
    blank_controls(line.text.bytes());
    file_.write(line.text);
    job_.hand_over(line);
  }

  const CommonArea& common_;
  const Period& period_;
  CachedLookup<CurrencyRecord> currencies_;
  RegisterFile& file_;
  SpoolJob job_;
  int64_t page_ = 0;
  int height_ = 0;  // the lines of paper that the page has taken so far
};

Result<> print_register(const Context& context, const Period& period, RegisterFile& file) {
  RegisterPrinter printer(context, period, file);
  return read_registrations(context, kRegisteredInstitution, period, R::kByDate,
                            [&](const RegistrationRecord& registration) {
                              if (belongs_in_register(registration)) printer.print(registration);
                              // Success is returned for a registration that is left out too, so
                              // that the reading goes on.
                              return Result<>();
                            });
}

class CashRegister final : public Process {
 public:
  CashRegister() : Process("Ovrmt02a") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    context.common.set(CommonArea::process_name, kRegisterName);
    RegisterFile file(context);
    // The printer lives only inside `print_register`, so it and its spool job are gone before the
    // file is finished.
    if (print_register(context, period_of(arguments), file)) file.finish();
    close_table(context, kRegistrations);
    close_table(context, kCurrencies);
    return Exit::logged;
  }
};

class CashRegisterAlias final : public Program {
 public:
  int call(RunUnit& unit, Arguments arguments) override {
    return unit.find(kProgramName).call(arguments);
  }
};

}  // namespace

ProgramEntry cash_register_program() {
  return process_entry<CashRegister>(kProgramName, {DateArgument::kSize, DateArgument::kSize});
}

ProgramEntry cash_register_alias() {
  return process_entry<CashRegisterAlias>(kRegisterName,
                                          {DateArgument::kSize, DateArgument::kSize});
}

}  // namespace vermalia::reports
