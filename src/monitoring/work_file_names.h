// The monitors name their files by the user and the time of day.
#pragma once

#include <string>
#include <string_view>

#include "frame/context.h"
#include "frame/paths.h"

namespace vermalia {

// The user id, the time HHMMSScc and `ending`, such as ".BAT".
inline std::string timed_file_name(const Context& context, std::string_view ending) {
  return concat(harmless_in_path(context.common.text(CommonArea::user_id)),
                context.unit.now().time.text(), ending);
}

// That name in the temporary folder.
inline std::string work_file_path(const Context& context, std::string_view ending) {
  return concat(harmless_in_path(context.common.text(CommonArea::drive_letter)), ':',
                kTemporaryFolder, timed_file_name(context, ending));
}

}  // namespace vermalia
