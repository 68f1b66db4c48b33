// Counting the instructions of a benchmark under callgrind, which `bench/run --instructions` does:
//
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=COUNTS/%p
//            build/release/bin/scoring_bench --count=scoring/50000
//   build/release/bin/scoring_bench --counts_from=COUNTS
//
// The first runs the one benchmark, and callgrind writes the count of each of its measured
// stretches to a file of its own. The second runs them all as usual, and reports the ratio of
// instructions beside that of times. Only the measured stretches count: preparing the data does
// not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VERMALIA_BENCH_CAN_COUNT 1
#else
#define VERMALIA_BENCH_CAN_COUNT 0
#endif

namespace vermalia::bench {

// Set by `run` from `--count`: the only benchmark that runs.
inline std::string counted_benchmark;

// Whether this program runs under callgrind, and can have it count.
inline bool can_count() {
#if VERMALIA_BENCH_CAN_COUNT
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

// Each stretch is a dump of its own, which callgrind describes in its file as so requested.
inline constexpr std::string_view kDumpRequest = "desc: Trigger: Client Request: ";
inline constexpr std::string_view kStretch = "counted ";
inline constexpr std::string_view kTotals = "totals: ";  // the instructions of the dump

// Callgrind counts the instructions from its making to its end as those of `iterations` iterations
// of the counted benchmark. Make it last, just around the measured work.
class CountedStretch {
 public:
  explicit CountedStretch(int64_t iterations) : iterations_(iterations) {
#if VERMALIA_BENCH_CAN_COUNT
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
  }
  CountedStretch(const CountedStretch&) = delete;
  CountedStretch& operator=(const CountedStretch&) = delete;
  ~CountedStretch() {
#if VERMALIA_BENCH_CAN_COUNT
    CALLGRIND_STOP_INSTRUMENTATION;
    if (counted_benchmark.empty()) return;
    const std::string description =
        std::string(kStretch) + std::to_string(iterations_) + " " + counted_benchmark;
    CALLGRIND_DUMP_STATS_AT(description.c_str());
#endif
  }

 private:
  int64_t iterations_;
};

// The instructions of one iteration of each benchmark, from the files that callgrind wrote into
// `folder`. Of several stretches, the least counts, as of several repetitions the best time does.
inline std::map<std::string, double> read_counts(const std::filesystem::path& folder) {
  const std::string mark = std::string(kDumpRequest) + std::string(kStretch);
  std::map<std::string, double> counts;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path());
    std::string name;
    int64_t iterations = 0;
    for (std::string line; std::getline(file, line);) {
      if (line.starts_with(mark)) {
        std::istringstream stretch(line.substr(mark.size()));
        stretch >> iterations;
        stretch.ignore(1);
        std::getline(stretch, name);
      } else if (line.starts_with(kTotals) && iterations > 0 && !name.empty()) {
        const double each =
            std::stod(line.substr(kTotals.size())) / static_cast<double>(iterations);
        double& least = counts.try_emplace(name, each).first->second;
        least = std::min(least, each);
      }
    }
  }
  return counts;
}

}  // namespace vermalia::bench
