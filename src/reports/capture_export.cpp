/*
 * Exports the registrations of a period as an operations file and a participants file, in one of
 * two forms that share the same process. A run takes the period from its arguments, builds both
 * paths, hands them back to the caller and lets the form's selection feed a `CaptureWriter` one
 * registration at a time. The number of the last operation lives in the process and not in the
 * writer, so it outlasts a run. The exit is the same whether or not files came of it.
 */
#include "reports/capture_export.h"

#include "frame/core_tables.h"
#include "frame/paths.h"
#include "frame/process.h"
#include "reports/capture_selection.h"
#include "reports/capture_writer.h"

namespace vermalia::reports {
namespace {

enum Parameter : size_t { common_area, first_day, last_day, operations_name, participants_name };

using FileNameArgument = Chars<57>;

constexpr CaptureForm kFullForm{.program = "OVRMT28A",
                                .program_tag = "Ovrmt28a",
                                .select = select_all,
                                .separator = '|',
                                .operations_extension = ".txt",
                                .template_lines = 0,
                                .occupation = {PersonBlock::occupation.offset, 20}};

// Shows 6 characters of the occupation code where the full form shows 20 of the occupation itself,
// so its entries are 14 characters shorter.
constexpr CaptureForm kSelectiveForm{.program = "OVRMT51A",
                                     .program_tag = "Ovrmt51a",
                                     .select = select_qualifying,
                                     .separator = ';',
                                     .operations_extension = ".csv",
                                     .template_lines = 7,
                                     .occupation = {PersonBlock::occupation_code.offset, 6}};

// The dates go into both file names, and the user id into the name of the work file that
// `select_qualifying` opens, so they are tested together before a path is built from them.
bool can_name_files(const CommonArea& common, const Period& period) {
  const std::string parts =
      concat(period.first_day, period.last_day, common.text(CommonArea::user_id));
  return has_usable_drive(common) && !can_steer_path_from_within(parts);
}

CapturePaths paths_of(const CommonArea& common, const CaptureForm& form, const Period& period) {
  const auto path = [&](std::string_view contents, std::string_view extension) {
    return on_drive(common, concat(R"(\QORT\Sucave\)", contents, "-Vermal-", period.first_day, '-',
                                   period.last_day, extension));
  };
  return {path("Operaciones", form.operations_extension), path("Participantes", ".txt")};
}

class CaptureExport final : public Process {
 public:
  explicit CaptureExport(const CaptureForm& form) : Process(form.program_tag), form_(form) {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    context.common.set(CommonArea::process_name, form_.program_tag);
    const Period period = period_of(arguments);
    // Leaves before the name arguments are touched, so the caller keeps what it passed in.
    if (!can_name_files(context.common, period)) return Exit::logged;
    const CapturePaths paths = paths_of(context.common, form_, period);
    arguments.as<FileNameArgument>(operations_name) = paths.operations;
    arguments.as<FileNameArgument>(participants_name) = paths.participants;
    // The outcome is dropped: the names are already handed back, and the table is closed after a
    // failure as well.
    ignore(write_files(context, period, paths));
    close_table(context, kRegistrations);
    return Exit::logged;
  }

  // An early return destroys the writer unfinished, and both files go with it. The writer keeps
  // references to `form_` and `sequence_`, which outlive it as members of the process.
  Result<> write_files(const Context& context, const Period& period, const CapturePaths& paths) {
    CaptureWriter writer(context, form_, paths, sequence_);
    if (auto opened = writer.open(); !opened) return opened;
    const auto add = [&](const RegistrationRecord& selected) { return writer.add(selected); };
    if (auto written = form_.select(context, period, add); !written) return written;
    return writer.finish();
  }

  CaptureForm form_;
  // The next call numbers on from here, so that the capture system gets no number twice while
  // the program stays loaded.
  OperationSequence sequence_{0};
};

ProgramEntry entry_of(const CaptureForm& form) {
  // The sizes are those of the arguments after the common area, in the order of `Parameter`.
  return process_entry<CaptureExport>(
      form.program,
      {DateArgument::kSize, DateArgument::kSize, FileNameArgument::kSize, FileNameArgument::kSize},
      form);
}

}  // namespace

ProgramEntry full_capture_export_program() { return entry_of(kFullForm); }

ProgramEntry selective_capture_export_program() { return entry_of(kSelectiveForm); }

}  // namespace vermalia::reports
