/*
 * Feeds the registrations of a period to a visitor, either straight from one read or after a test.
 * The tested way takes two passes: the first notes the keys of those that qualify in a work file,
 * and the second looks each key up again and visits what it finds. Nothing is visited until the
 * first pass has ended without a failure.
 */
#include "reports/capture_selection.h"

#include "frame/core_tables.h"
#include "frame/paths.h"
#include "reports/qualification.h"
#include "reports/selected_keys.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

// The time and the user id in the name tell the work files of different users and moments apart.
std::string selection_path(const Context& context) {
  return on_drive(context.common, concat(kTemporaryFolder, context.unit.now().time.text(),
                                         context.common.text(CommonArea::user_id), ".dat"));
}

Result<> note_qualifying(const Context& context, const Period& period, SelectedKeys& selection) {
  Qualification qualification(context);
  const auto note = [&](const RegistrationRecord& registration) -> Result<> {
    const auto qualifies = qualification.is_met_by(registration);
    // A failed test does not count as a "no": its error stops the reading and with it the
    // selection.
    if (!qualifies) return qualifies.error();
    return *qualifies ? selection.add(registration[R::key]) : Result<>();
  };
  return read_registrations(context, context.institution(), period, R::kByDate, note);
}

// A registration that was deleted in the meantime is passed over.
Result<> visit_noted(const Context& context, SelectedKeys& selection,
                     const RegistrationVisitor& visit) {
  Lookup<R> registrations(context, kRegistrations);
  return selection.visit_in_order([&](std::string_view key) -> Result<> {
    const auto registration = registrations.find(key);
    if (!registration) return registration.error();
    return *registration ? visit(**registration) : Result<>();
  });
}

}  // namespace

Result<> select_all(const Context& context, const Period& period,
                    const RegistrationVisitor& visit) {
  return read_registrations(context, context.institution(), period, R::kByDateAndTransaction,
                            visit);
}

Result<> select_qualifying(const Context& context, const Period& period,
                           const RegistrationVisitor& visit) {
  SelectedKeys selection(context.unit, selection_path(context));
  if (auto opened = selection.open(); !opened) return opened;
  if (auto noted = note_qualifying(context, period, selection); !noted) return noted;
  // Ends as a success with nothing visited, even if keys have been noted by now.
  if (context.error_flagged()) return {};
  return visit_noted(context, selection, visit);
}

}  // namespace vermalia::reports
