#include "reports/capture_selection.h"

#include "frame/core_tables.h"
#include "frame/local_file.h"
#include "frame/paths.h"
#include "reports/qualification.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

// A record of the work file that puts the qualifying registrations in order.
struct SelectedKey : Record<98> {
  static constexpr Text<0, 97> key{};
  static constexpr Char<97> mark{};
};

std::string selection_path(const Context& context) {
  return on_drive(context.common, concat(kTemporaryFolder, context.unit.now().time.text(),
                                         context.common.text(CommonArea::user_id), ".dat"));
}

Result<> note_qualifying(const Context& context, const Period& period, LocalFile& selection) {
  Qualification qualification(context);
  const auto note = [&](const RegistrationRecord& registration) -> Result<> {
    const auto qualifies = qualification.is_met_by(registration);
    if (!qualifies) return qualifies.error();
    if (!*qualifies) return {};
    SelectedKey selected;
    selected.set(SelectedKey::key, registration[R::key]);
    selected.set(SelectedKey::mark, 'L');
    return selection.write(selected.text());
  };
  return read_registrations(context, context.institution(), period, R::kByDate, note);
}

// A registration that was deleted in the meantime is passed over.
Result<> visit_noted(const Context& context, LocalFile& selection,
                     const RegistrationVisitor& visit) {
  Lookup<R> registrations(context, kRegistrations);
  SelectedKey selected;
  Reply reply = selection.read_next(selected.bytes());
  for (; reply; reply = selection.read_next(selected.bytes())) {
    const auto registration = registrations.find(selected[SelectedKey::key]);
    if (!registration) return registration.error();
    if (!*registration) continue;
    if (auto visited = visit(**registration); !visited) return visited;
  }
  return reply.failed() ? reply.error() : Result<>();
}

}  // namespace

Result<> select_all(const Context& context, const Period& period,
                    const RegistrationVisitor& visit) {
  return read_registrations(context, context.institution(), period, R::kByDateAndTransaction,
                            visit);
}

Result<> select_qualifying(const Context& context, const Period& period,
                           const RegistrationVisitor& visit) {
  WorkFile selection(context.unit, "TEMPORAL2", selection_path(context),
                     indexed_file(SelectedKey::kSize, SelectedKey::key.kWidth));
  if (const Reply created = selection.open_output(); !created) return created;
  if (auto noted = note_qualifying(context, period, selection); !noted) return noted;
  if (context.error_flagged()) return {};
  if (const Reply opened = selection.open_input(); !opened) return opened;
  return visit_noted(context, selection, visit);
}

}  // namespace vermalia::reports
