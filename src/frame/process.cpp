#include "frame/process.h"

namespace vermalia {

int Process::call(RunUnit& unit, Arguments arguments) {
  const Context context{unit, arguments.as<CommonArea>(0)};
  usage_.begin(context, static_cast<Operation>(operation_.value()));
  return run(context, arguments) == Exit::logged ? log_exit(context) : 0;
}

int Process::log_exit(const Context& context) {
  return usage_.end(context, {operation_, status_, key_number_, open_mode_});
}

}  // namespace vermalia
