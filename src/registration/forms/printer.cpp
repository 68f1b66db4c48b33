/*
 * Finds the printer settings that apply to a teller, builds a print job from them and sends a form
 * to the print service line by line. The two factories read the printer tables and fill
 * `settings_`, from which the block for each line is copied afresh. `print` then decides on the
 * number of copies, and `print_copy` learns of a refusal from the error flag in the context.
 */
#include "registration/forms/printer.h"

#include "suite/lookup.h"
#include "suite/system_records.h"

namespace vermalia::forms {
namespace {

using Block = PrintServiceBlock;

constexpr int kPageWidth = 139;
constexpr int kTicketWidth = 40;

constexpr char kNarrowTicketPrinter = '5';
constexpr char kWideTicketPrinter = '7';

constexpr std::string_view kEveryone = "00000000";

// Stops at the first record found. `by_owner` serves three of the four steps, because its key may
// be an office, a user or `kEveryone`.
PrinterRecord choose_printer(const Context& context, const PrinterTables& tables) {
  const CommonArea& common = context.common;
  const std::string_view user = common.text(CommonArea::user_id);
  Lookup<PrinterRecord> by_owner(context, tables.by_owner);
  Lookup<UserPrinterRecord> by_user_and_office(context, tables.by_user_and_office);

  if (const auto offices = unless_failed(by_owner.find(common[CommonArea::office_key]))) {
    return *offices;
  }
  if (const auto own =
          unless_failed(by_user_and_office.find(user, common[CommonArea::office_number]))) {
    // The user's record has a layout of its own, so only its settings move into an otherwise blank
    // `PrinterRecord`.
    return line_of<PrinterRecord>({{PrinterRecord::settings, (*own)[UserPrinterRecord::settings]}});
  }
  if (const auto users = unless_failed(by_owner.find(user))) return *users;
  return unless_failed(by_owner.find(kEveryone)).value_or(PrinterRecord());
}

// Kept apart from the choice so that both tables are closed whichever return `choose_printer`
// takes. The record is held by value and outlasts them.
PrinterRecord read_printer(const Context& context, const PrinterTables& tables) {
  const PrinterRecord printer = choose_printer(context, tables);
  close_table(context, tables.by_owner);
  close_table(context, tables.by_user_and_office);
  return printer;
}

}  // namespace

bool prints_tickets(const CommonArea& common) {
  const char kind = common[CommonArea::printer_kind];
  return kind == kNarrowTicketPrinter || kind == kWideTicketPrinter;
}

PrintJob::PrintJob(const Context& context, std::string_view title, int width) : context_(context) {
  settings_.set(Block::job_title, title);
  settings_.set(Block::function, Block::kPrintLine);
  settings_.set(Block::print_width, width);
  settings_.set(Block::zeros_after_width, 0);
  settings_.set(Block::fixed_settings, Block::kUsualFixedSettings);
}

PrintJob PrintJob::on_form_printer(const Context& context, std::string_view title) {
  const PrinterRecord printer = read_printer(context, kFormPrinters);
  PrintJob job(context, title, kPageWidth);
  // The service takes these two settings in the other order.
  job.settings_.set(Block::printer_setting, printer[PrinterRecord::second_setting]);
  job.settings_.set(Block::second_printer_setting, printer[PrinterRecord::first_setting]);
  job.settings_.set(Block::printer_name, printer[PrinterRecord::printer_name]);
  job.settings_.set(Block::printer_text, printer[PrinterRecord::printer_text]);
  return job;
}

PrintJob PrintJob::on_station_printer(const Context& context, std::string_view title,
                                      const PrinterTables& tables) {
  const PrinterRecord printer = read_printer(context, tables);
  // Only kind '5' gets 40 columns. Kind '7' counts as a ticket printer for the number of copies,
  // yet has the 139 columns of the page.
  const bool is_narrow = context.common[CommonArea::printer_kind] == kNarrowTicketPrinter;
  PrintJob job(context, title, is_narrow ? kTicketWidth : kPageWidth);
  job.settings_.set(Block::printer_setting, printer[PrinterRecord::first_setting]);
  job.settings_.set(Block::second_printer_setting, Block::kUsualSecondSetting);
  return job;
}

bool PrintJob::print(const Form& form, Ending ending) const {
  if (!print_copy(form, ending)) return false;
  // The second copy is tried only after a complete first one. The station's printer kind decides,
  // so this holds for a job on the form printer too.
  return !prints_tickets(context_.common) || print_copy(form, ending);
}

bool PrintJob::print_copy(const Form& form, Ending ending) const {
  Callee& service = context_.unit.find("Impresoras");
  Block block;
  bool is_refused = false;
  for (auto line = form.begin(); line != form.end() && !is_refused; ++line) {
    block = settings_;  // the service may have written into it
    block.set(Block::line_text, *line);
    // The width reaches the service both in the block and in the common area, and both are set
    // anew for each line.
    context_.common.set(CommonArea::print_width, settings_[Block::print_width]);
    service(context_.common, block);
    is_refused = context_.error_flagged();
  }
  if (is_refused || ending == Ending::after_each_copy) {
    block.set(Block::function, Block::kEndJob);
    service(context_.common, block);
  }
  return !is_refused;
}

}  // namespace vermalia::forms
