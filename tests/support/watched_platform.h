// A wrapper around a platform that sees every call, and can fail or answer any of them.
// It never pauses, never ends the process, and keeps the mail instead of sending it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "schema/arguments.h"
#include "schema/record_manager.h"

namespace vermalia::testing {

// The arguments of `_BTRV` that tests look at.
struct RecordManagerView {
  Arguments arguments;

  Operation operation() const {
    return static_cast<Operation>(arguments.as<BinaryWord>(0).value());
  }
  void answer(Status status) const { arguments.as<BinaryWord>(1) = static_cast<int>(status); }
  Bytes data() const { return arguments.bytes(3); }
  int data_length() const { return arguments.as<BinaryWord>(4).value(); }
  Bytes key() const { return arguments.bytes(5); }
  int key_number() const { return arguments.as<BinaryWord>(6).value(); }
};

class WatchedPlatform {
 public:
  // Sees a call before the program does. True means that it has answered in the program's place.
  using Interceptor = std::function<bool(Arguments)>;

  explicit WatchedPlatform(const vermalia_platform& inner);
  WatchedPlatform(const WatchedPlatform&) = delete;
  WatchedPlatform& operator=(const WatchedPlatform&) = delete;

  const vermalia_platform& platform() const { return outer_; }

  // Makes the n-th storage call from now on fail with an I/O error, once. Storage calls are those
  // of the record manager (but for unlocks), of `TRANSAC`, of the other modules' tables, and of the
  // local files. With 0, none fails. `sweep_failures` tries every n.
  void fail_storage_call(int n);
  // What it was that failed, such as "_BTRV 2", "OPSAA58 6" or "write file"; empty until then.
  const std::string& injected() const { return injected_; }
  // A delete from a local file that fails so takes the record out all the same, as when it is only
  // the sync that fails.
  bool failed_deletes_take_effect = false;

  // Replaces any earlier interceptor of that program; an empty one removes it.
  void intercept(std::string_view program, Interceptor interceptor);
  // The next `times` record-manager calls of `operation` answer `status` and do nothing. With a
  // `record_length`, only those on a file of that length do.
  void answer_record_manager(Operation operation, Status status, int times = 1,
                             size_t record_length = 0);
  // Likewise for a table program of another module, or for `TRANSAC`.
  void answer_table(std::string_view program, Operation operation, Status status, int times = 1);

  int calls_of(std::string_view program);
  int releases_of(std::string_view program);

  // Sees every path that is handed to the local files, the record manager, `EXIST` or `REMOVE`.
  std::function<void(std::string_view)> on_path;

  std::vector<std::string> reports;   // to `SDAXR31`, as "OVRMA03 5 2": name, operation, status
  std::vector<std::string> messages;  // the nine-digit codes shown by `Sdaxr53`
  std::vector<std::vector<std::string>> mails;  // the mailer's argument vectors
  bool delivers_mail = false;                   // whether they also reach the real mailer
  std::optional<std::string> mail_sender;       // the setting, in the host's place
  int pauses = 0;
  int open_files = 0;
  std::optional<int> exit_code;  // once the run unit was ended

 private:
  struct Watched {
    std::string name;
    void* inner = nullptr;
    Interceptor interceptor;
    int calls = 0;
    int releases = 0;
  };

  Watched& watched(std::string_view program);
  int call(Watched& program, Arguments arguments);
  void note(const Watched& program, Arguments arguments);
  void note_path(vermalia_arg path) const;
  bool fails(const Watched& program, Arguments arguments);
  bool fails(std::string_view what);
  void wrap_programs();
  void wrap_files();
  void wrap_the_rest();

  vermalia_platform inner_;
  vermalia_platform outer_{};
  std::map<std::string, Watched> programs_;
  int countdown_ = 0;
  std::string injected_;
};

}  // namespace vermalia::testing
