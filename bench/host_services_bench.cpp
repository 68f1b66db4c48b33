// What the host adds to a program's work: its indexed files, and the frame of every call.
#include "host/files/local_files.h"
#include "host/host.h"
#include "schema/service_records.h"
#include "support/temporary_folder.h"
#include "targets.h"

namespace qort {
namespace {

constexpr vermalia_file_layout kMovements{VERMALIA_FILE_INDEXED, 385, 80};
constexpr std::string_view kPath = "work.dat";

class WorkFile {
 public:
  // The members are built before this body runs, so the folder appears after `files_` is made but
  // before any pass can open the file in it.
  WorkFile() { std::filesystem::create_directories(root_.path() / "drives/c/qort"); }

  // Opens the file, does `operation` on `count` scattered keys, and closes it.
  void pass(vermalia_open_mode mode, vermalia_file_operation operation, int64_t count) {
    // A failed open or operation ends the loop and then throws, so a benchmark never reports the
    // time of a pass that was cut short. Opening and closing belong to the pass, and so to its
    // time.
    LocalFile* file = nullptr;
    bool failed = files_.open(kPath, kMovements, mode, file);
    std::string record(kMovements.record_length, ' ');
    for (int64_t i = 0; i < count && !failed; ++i) {
      // The multiplier is odd and the modulus is 2^32, so different values of i below 2^32 give
      // different keys: 1 gives 2,654,435,761 and 2 gives 1,013,904,226. Each pass repeats the
      // same sequence, so reads and rewrites ask for keys that the filling pass wrote. The largest
      // key has ten digits and fits the twelve.
      put_digits(Bytes(record).first(12), i * 2'654'435'761 % 4'294'967'296);
      failed = file->use(operation, record);
    }
    if (failed || files_.close(file)) throw std::runtime_error("the work file failed");
  }

 private:
  // The order of these three matters: each is built from the one before it, and they are destroyed
  // in reverse, so the folder outlives what uses it.
  vermalia::testing::TemporaryFolder root_;
  RootFolder root_folder_{root_.path()};
  LocalFiles files_{root_folder_};
};

void indexed(benchmark::State& state, vermalia_open_mode mode, vermalia_file_operation operation) {
  const auto count = static_cast<int64_t>(bench::scaled(state.range()));
  WorkFile file;
  // The other modes need records to work on. They are written before the memory is watched and
  // before the timed loop, so the filling counts in neither.
  if (mode != VERMALIA_OPEN_OUTPUT) file.pass(VERMALIA_OPEN_OUTPUT, VERMALIA_FILE_WRITE, count);
  const bench::PeakMemory memory(state);
  for (auto _ : state) file.pass(mode, operation, count);
  state.SetItemsProcessed(state.iterations() * count);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(indexed, write, VERMALIA_OPEN_OUTPUT, VERMALIA_FILE_WRITE)->Apply(sizes);
BENCHMARK_CAPTURE(indexed, read_next, VERMALIA_OPEN_INPUT, VERMALIA_FILE_READ_NEXT)->Apply(sizes);
BENCHMARK_CAPTURE(indexed, read, VERMALIA_OPEN_UPDATE, VERMALIA_FILE_READ)->Apply(sizes);
BENCHMARK_CAPTURE(indexed, rewrite, VERMALIA_OPEN_UPDATE, VERMALIA_FILE_REWRITE)->Apply(sizes);

void clock_and_usage_services(benchmark::State& state) {
  const vermalia::testing::TemporaryFolder root;
  std::string problem;
  const auto host = Host::open(root.path(), {}, problem);
  const vermalia_platform& platform = host->platform();
  // Both programs are looked up once, outside the loop, so that an iteration holds only the two
  // clock readings and the two calls.
  void* const usage_log = platform.find_program(platform.context, "Sdaxr974");
  void* const usage_table = platform.find_program(platform.context, "SHUBA04");
  CommonArea common;
  UsageRecord usage;
  const auto arguments = argument_list(common, usage, usage, usage, usage, usage, usage);
  for (auto _ : state) {
    platform.now(platform.context);
    platform.now(platform.context);
    // The first call passes just the common area and one usage record; the second passes all seven
    // arguments, six of which are the same record.
    platform.call_program(platform.context, usage_log, arguments.data(), 2);
    platform.call_program(platform.context, usage_table, arguments.data(), arguments.size());
  }
}
BENCHMARK(clock_and_usage_services)->Iterations(500'000);

}  // namespace
}  // namespace qort

int main(int argc, char** argv) {
  return vermalia::bench::run(
      argc, argv, {}, {{"memory of writing a large indexed file", "indexed/write/1000000", 24}});
}
