/*
 * Stands between a run unit and the platform of its host: `outer_` is a table of functions that
 * note each call, may fail or answer it, and otherwise hand it on to `inner_`. Program calls meet
 * the injected fault first, then the test's interceptor, then the real program. File calls know
 * only the fault. Both kinds draw on one countdown, so the nth storage call is counted across
 * programs and files together, in the order in which they are made.
 */
#include "support/watched_platform.h"

#include "schema/table_arguments.h"

namespace vermalia::testing {
namespace {

constexpr std::string_view kRecordManager = "_BTRV";

// The constructor stores `this` as the context, so the object must stay at its address while its
// platform is in use.
WatchedPlatform& self(void* context) { return *static_cast<WatchedPlatform*>(context); }

// `TRANSAC` has no record, but its operation and status lie where a table program's do.
bool is_called_like_a_table(const std::string& name) {
  // "SDAXA01" would count as a table, with its 'A' in fifth place and a digit after it; "OVRMR03R"
  // does not, having an 'R' there. The names listed here fit the pattern but are left out. The
  // length is tested first, so that `name[5]` exists.
  constexpr std::string_view kNoTables[] = {"SDAXA02", "SDAXA43", "SHUBA04"};
  const bool is_table = name.size() > 5 && name[4] == 'A' && is_digit(name[5]);
  return name == "TRANSAC" || (is_table && std::ranges::count(kNoTables, name) == 0);
}

}  // namespace

WatchedPlatform::WatchedPlatform(const vermalia_platform& inner) : inner_(inner) {
  outer_.context = this;
  wrap_programs();
  wrap_files();
  wrap_the_rest();
}

// Counting starts with the next storage call, and 0 switches the fault off.
void WatchedPlatform::fail_storage_call(int n) {
  countdown_ = n;
  injected_.clear();
}

// A program has one interceptor, and a new one replaces the last: `answer_record_manager`
// therefore ends any other interception of `_BTRV`.
void WatchedPlatform::intercept(std::string_view program, Interceptor interceptor) {
  watched(program).interceptor = std::move(interceptor);
}

// The count of `times` lives in the interceptor and goes down only for calls that match. With 2,
// the first two matching calls get `status` without reaching the record manager, and the third
// goes through.
void WatchedPlatform::answer_record_manager(Operation operation, Status status, int times,
                                            size_t record_length) {
  intercept(kRecordManager, [=](Arguments arguments) mutable {
    const RecordManagerView call{arguments};
    // A file is known only by the data length of the call; 0 stands for any file.
    const bool is_its_file =
        record_length == 0 || call.data_length() == static_cast<int>(record_length);
    if (call.operation() != operation || !is_its_file || times-- <= 0) return false;
    call.answer(status);
    return true;
  });
}

void WatchedPlatform::answer_table(std::string_view program, Operation operation, Status status,
                                   int times) {
  intercept(program, [=](Arguments arguments) mutable {
    const TableArguments call(arguments);
    if (call.operation().value() != static_cast<int>(operation) || times-- <= 0) return false;
    call.status() = static_cast<int>(status);
    return true;
  });
}

int WatchedPlatform::calls_of(std::string_view program) { return watched(program).calls; }

int WatchedPlatform::releases_of(std::string_view program) { return watched(program).releases; }

// Names are looked up in upper case, so both spellings share one entry and its counts.
// `find_program` hands out the entry's address as the program's handle, so entries must not move
// once made. A program that was not found is looked for again the next time.
WatchedPlatform::Watched& WatchedPlatform::watched(std::string_view program) {
  const std::string name = upper_case(program);
  Watched& found = programs_[name];
  found.name = name;
  if (!found.inner) found.inner = inner_.find_program(inner_.context, name.c_str());
  return found;
}

// Gives 0 for a call that was failed or intercepted, because the outcome then lies in the status
// argument and not in the return value. A failed call does not reach the interceptor, and so does
// not use up one of its `times`.
int WatchedPlatform::call(Watched& program, Arguments arguments) {
  ++program.calls;
  note(program, arguments);
  if (countdown_ > 0 && fails(program, arguments)) return 0;
  if (program.interceptor && program.interceptor(arguments)) return 0;
  return inner_.call_program(inner_.context, program.inner, arguments.data(), arguments.size());
}

// Comes before the outcome is decided, so calls that are failed or intercepted are noted as well.
void WatchedPlatform::note(const Watched& program, Arguments arguments) {
  if (program.name == "SDAXR31") {
    reports.push_back(concat(trim_right(as_text(arguments.bytes(1))), ' ',
                             std::to_string(arguments.as<BinaryWord>(2).value()), ' ',
                             std::to_string(arguments.as<BinaryWord>(3).value())));
  } else if (program.name == "SDAXR53") {
    messages.emplace_back(arguments.as<CommonArea>(0).text(CommonArea::message_code));
  } else if (program.name == "EXIST" || program.name == "REMOVE") {
    note_path(argument(arguments.bytes(0)));
  } else if (program.name == kRecordManager) {
    const RecordManagerView call{arguments};
    // These two operations carry a path in the key buffer, where others have a key value.
    if (call.operation() == Operation::open || call.operation() == Operation::create) {
      note_path(argument(call.key()));
    }
  }
}

// The view covers the whole argument, any padding included, and points into the caller's memory: a
// callback that keeps the path must copy it.
void WatchedPlatform::note_path(vermalia_arg path) const {
  if (on_path) on_path({static_cast<const char*>(path.data), path.size});
}

// Counts the call if it touches storage, and when its turn has come writes an I/O error where that
// kind of program keeps its status. The caller then skips the real program, so nothing is stored.
bool WatchedPlatform::fails(const Watched& program, Arguments arguments) {
  if (program.name == kRecordManager) {
    const RecordManagerView call{arguments};
    const int operation = static_cast<int>(call.operation());
    // An unlock is not counted, so it neither fails nor moves the fault on to a later call.
    if (call.operation() == Operation::unlock) return false;
    if (!fails(concat(program.name, ' ', std::to_string(operation)))) return false;
    call.answer(Status::io_error);
    return true;
  }
  if (!is_called_like_a_table(program.name)) return false;
  const TableArguments call(arguments);
  if (!fails(concat(program.name, ' ', std::to_string(call.operation().value())))) return false;
  call.status() = static_cast<int>(Status::io_error);
  return true;
}

// With a countdown of 3, two calls take it to 2 and 1 and pass, and the third takes it to 0 and
// fails. At 0 it stays, so one arming strikes once, and `injected_` keeps the name of that call.
bool WatchedPlatform::fails(std::string_view what) {
  if (countdown_ == 0 || --countdown_ > 0) return false;
  injected_ = what;
  return true;
}

void WatchedPlatform::wrap_programs() {
  // The run unit gets a `Watched` in place of the inner handle, which is why the two functions
  // below cast it back. Null still means that there is no such program.
  outer_.find_program = [](void* context, const char* name) -> void* {
    Watched& program = self(context).watched(name);
    return program.inner ? &program : nullptr;
  };
  outer_.call_program = [](void* context, void* program, const vermalia_arg* args, size_t count) {
    return self(context).call(*static_cast<Watched*>(program), {args, count});
  };
  outer_.release_program = [](void* context, void* program) {
    const vermalia_platform& inner = self(context).inner_;
    ++static_cast<Watched*>(program)->releases;
    inner.release_program(inner.context, static_cast<Watched*>(program)->inner);
  };
}

void WatchedPlatform::wrap_files() {
  // Takes the inner function as a pointer to a member of the platform, so one body serves calls
  // with different arguments. A call that fails never reaches the inner platform.
  static constexpr auto kUnlessFailing = [](void* context, std::string_view what, auto function,
                                            auto... arguments) {
    const vermalia_platform& inner = self(context).inner_;
    return self(context).fails(what) ? VERMALIA_FILE_FAILED
                                     : (inner.*function)(inner.context, arguments...);
  };
  outer_.open_file = [](void* context, vermalia_arg path, auto... rest) {
    self(context).note_path(path);
    const vermalia_file_status opened =
        kUnlessFailing(context, "open file", &vermalia_platform::open_file, path, rest...);
    // Only an open that succeeded counts, so that `open_files` is back at 0 once each of them is
    // closed.
    if (opened == VERMALIA_FILE_OK) ++self(context).open_files;
    return opened;
  };
  outer_.use_file = [](void* context, void* file, vermalia_file_operation operation,
                       vermalia_arg record) {
    // Indexed by the operation's value, so the texts must keep the order of
    // `vermalia_file_operation`.
    constexpr std::string_view kWhat[] = {"read next file", "write file",   "read file",
                                          "start file",     "rewrite file", "delete from file"};
    WatchedPlatform& watch = self(context);
    const auto use = [&] {
      return watch.inner_.use_file(watch.inner_.context, file, operation, record);
    };
    if (!watch.fails(kWhat[operation])) return use();
    // Plays a delete that was carried out although its caller is told that it failed.
    if (operation == VERMALIA_FILE_DELETE && watch.failed_deletes_take_effect) use();
    return VERMALIA_FILE_FAILED;
  };
  // The file is really closed before the fault is tried, so a close reported as failed leaves no
  // inner file open and still lowers `open_files`.
  outer_.close_file = [](void* context, void* file) {
    const vermalia_platform& inner = self(context).inner_;
    const vermalia_file_status closed = inner.close_file(inner.context, file);
    --self(context).open_files;
    return self(context).fails("close file") ? VERMALIA_FILE_FAILED : closed;
  };
  outer_.remove_file = [](void* context, auto... paths) {
    (self(context).note_path(paths), ...);
    return kUnlessFailing(context, "remove file", &vermalia_platform::remove_file, paths...);
  };
  outer_.rename_file = [](void* context, auto... paths) {
    (self(context).note_path(paths), ...);
    return kUnlessFailing(context, "rename file", &vermalia_platform::rename_file, paths...);
  };
  outer_.create_folder = [](void* context, auto... paths) {
    (self(context).note_path(paths), ...);
    return kUnlessFailing(context, "create folder", &vermalia_platform::create_folder, paths...);
  };
}

void WatchedPlatform::wrap_the_rest() {
  outer_.now = [](void* context) { return self(context).inner_.now(self(context).inner_.context); };
  // Returns at once and only counts, so work that waits and tries again costs a test no time.
  outer_.pause = [](void* context, unsigned /*milliseconds*/) { ++self(context).pauses; };
  outer_.run_mailer = [](void* context, const char* const* argv) {
    WatchedPlatform& watch = self(context);
    watch.mails.emplace_back();
    // The words end at a null pointer. They are copied, so a test can read them after the call.
    for (auto word = argv; *word; ++word) watch.mails.back().emplace_back(*word);
    return watch.delivers_mail ? watch.inner_.run_mailer(watch.inner_.context, argv) : 0;
  };
  outer_.mail_sender = [](void* context) {
    const WatchedPlatform& watch = self(context);
    return watch.mail_sender ? watch.mail_sender->c_str()
                             : watch.inner_.mail_sender(watch.inner_.context);
  };
  // Only notes the code; the inner platform is not told, and control returns to the caller.
  outer_.end_run_unit = [](void* context, int code) { self(context).exit_code = code; };
}

}  // namespace vermalia::testing
