// The functions of the platform. Their context is the suite. Those that wait, for the mailer, for a
// while or for the logs at the run unit's end, hold a cancellation of the library's calling thread
// until they have answered. The calls of programs and of local files, which every table call makes
// several of, hold nothing themselves: a caller whose threads may be cancelled calls the programs
// through `qort_call`, which holds it for the whole call.

#include <thread>

#include "host/cancellation_held.h"
#include "host/suite.h"
#include "schema/guarded.h"

namespace qort {
namespace {

Suite& suite(void* context) { return *static_cast<Suite*>(context); }

Bytes bytes_of(vermalia_arg arg) { return Arguments(&arg, 1).bytes(0); }
std::string_view text_of(vermalia_arg arg) { return as_text(bytes_of(arg)); }

void* find_program(void* context, const char* name) {
  return guarded<void*>(nullptr, [&] { return suite(context).find(name ? name : ""); });
}

int call_program(void* context, void* program, const vermalia_arg* args, size_t count) {
  if (!program) return VERMALIA_UNKNOWN_PROGRAM;
  return guarded<int>(VERMALIA_INTERNAL_ERROR, [&] {
    return suite(context).call(*static_cast<const Suite::Offered*>(program), args, count);
  });
}

// What the host's programs keep, such as a transaction or a print job, outlasts a release.
void release_program(void* /*context*/, void* /*program*/) {}

template <class Action>
FileStatus with_files(void* context, const Action& action) {
  return guarded(VERMALIA_FILE_FAILED, [&] { return action(suite(context).files()); });
}

FileStatus open_file(void* context, vermalia_arg path, const vermalia_file_layout* layout,
                     vermalia_open_mode mode, void** file) {
  if (!layout || !file) return VERMALIA_FILE_FAILED;
  LocalFile* opened = nullptr;
  const FileStatus status = with_files(
      context, [&](LocalFiles& files) { return files.open(text_of(path), *layout, mode, opened); });
  *file = opened;
  return status;
}

FileStatus use_file(void* /*context*/, void* file, vermalia_file_operation operation,
                    vermalia_arg record) {
  if (!file) return VERMALIA_FILE_FAILED;
  return guarded(VERMALIA_FILE_FAILED,
                 [&] { return static_cast<LocalFile*>(file)->use(operation, bytes_of(record)); });
}

FileStatus close_file(void* context, void* file) {
  return with_files(context,
                    [&](LocalFiles& files) { return files.close(static_cast<LocalFile*>(file)); });
}

FileStatus remove_file(void* context, vermalia_arg path) {
  return with_files(context, [&](LocalFiles& files) { return files.remove(text_of(path)); });
}

FileStatus rename_file(void* context, vermalia_arg from, vermalia_arg to) {
  return with_files(context,
                    [&](LocalFiles& files) { return files.rename(text_of(from), text_of(to)); });
}

FileStatus create_folder(void* context, vermalia_arg path) {
  return with_files(context, [&](LocalFiles& files) { return files.create_folder(text_of(path)); });
}

vermalia_moment now(void* context) {
  const auto [date, time] = suite(context).clock().now();
  return {static_cast<uint32_t>(date.number()), static_cast<uint32_t>(time.number())};
}

void wait_a_while(void* /*context*/, unsigned milliseconds) {
  const CancellationHeld held;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int run_mailer(void* context, const char* const* argv) {
  const CancellationHeld held;
  return guarded(false, [&] { return suite(context).mail().run(argv); }) ? 0 : 1;
}

const char* mail_sender(void* context) { return suite(context).mail().sender().c_str(); }

// The run unit's end flushes the logs before the process exits.
void end_run_unit(void* context, int exit_code) noexcept {
  const CancellationHeld held;
  suite(context).end_run(exit_code);
}

}  // namespace

vermalia_platform platform_of(Suite& suite) {
  return {.context = &suite,
          .find_program = find_program,
          .call_program = call_program,
          .release_program = release_program,
          .open_file = open_file,
          .use_file = use_file,
          .close_file = close_file,
          .remove_file = remove_file,
          .rename_file = rename_file,
          .create_folder = create_folder,
          .now = now,
          .pause = wait_a_while,
          .run_mailer = run_mailer,
          .mail_sender = mail_sender,
          .end_run_unit = end_run_unit};
}

}  // namespace qort
