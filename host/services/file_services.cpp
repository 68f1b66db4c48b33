#include "host/files/local_files.h"
#include "host/services/services.h"
#include "host/store/record_manager.h"
#include "schema/service_records.h"

namespace qort {
namespace {

constexpr std::string_view kNotDone = "99";

// A service that takes a path of any width, and answers whether `act` succeeded on it.
template <class Action>
Program path_service(std::string name, Action act) {
  return {std::move(name), {kUnmeasured, ResultArgument::kSize}, [act](Arguments arguments) {
            arguments.as<ResultArgument>(1) = act(as_text(arguments.bytes(0))) ? kDone : kNotDone;
            return 0;
          }};
}

}  // namespace

Programs file_services(RecordManager& records, const LocalFiles& files) {
  const auto exists = [&](std::string_view path) {
    return records.exists(path) || files.exists(path);
  };
  // Removing a record-manager file waits for other writers, so it is tried only when there is one.
  const auto remove = [&](std::string_view path) {
    const bool was_local = files.remove(path) == VERMALIA_FILE_OK;
    return records.exists(path) ? records.remove(path) : was_local;
  };
  return {path_service("EXIST", exists), path_service("REMOVE", remove)};
}

}  // namespace qort
