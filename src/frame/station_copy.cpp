#include "frame/station_copy.h"

#include "frame/paths.h"
#include "frame/registration_record.h"

namespace vermalia {

// An insert without participants is dropped, and the status stays as the caller passed it.
void StationCopy::serve(const TableCall& call) {
  const auto& registration = overlay<RegistrationRecord>(call.arguments.record());
  if (call.operation == Operation::insert && !registration.has_participants()) return;
  TableEngine::serve(call);
}

void StationCopy::close(const TableCall& call) {
  // The registration file itself is never deleted.
  if (copy_path_.empty()) return close_file(call.context);
  definition().path = copy_path_;
  TableEngine::close(call);
}

Status StationCopy::open_file(const TableCall& call) {
  const CommonArea& common = call.context.common;
  copy_path_.clear();
  if (!holds(common[CommonArea::command_text], kUseRegistrationFile)) {
    const std::string_view user = common.text(CommonArea::user_id);
    if (!has_usable_drive(common) || can_steer_path(user)) {
      return judge_open(call.context, Status::invalid_path);
    }
    put_text(definition().path, on_drive(common, concat(kTemporaryFolder, user, "OVRMA01.dat")));
    copy_path_ = definition().path;
  }
  return open_or_create(call);
}

}  // namespace vermalia
