// What every benchmark shares: the size scale, and the report of its targets.
//
//   int main(int argc, char** argv) {
//     return vermalia::bench::run(argc, argv, {{"scan against plain reads", "scan", "reads", 1.5}},
//                                 {{"memory of a scan", "scan", 64}});
//   }
//
// `--scale=0.01` shrinks every `scaled` size; all other flags are Google Benchmark's. A missed
// target is reported, but only a benchmark that fails makes the exit code non-zero.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vermalia::bench {

// Set by `run` from `--scale`, before any benchmark reads it through `scaled`.
inline double scale = 1;

// A full size at the chosen scale. The scale is not known before `run`, so call this from the
// body of a benchmark.
inline size_t scaled(size_t full_size) {
  return std::max<size_t>(1, static_cast<size_t>(static_cast<double>(full_size) * scale));
}

enum class Clock { cpu, wall };  // wall time where the work waits, for the disk for one

// An iteration of the benchmark `subject` takes at most so many times as long as one of `baseline`.
// A benchmark's name includes its arguments ("scan/1000"). Of repetitions, the best counts.
struct RatioTarget {
  std::string name;
  std::string subject;
  std::string baseline;
  double at_most = 1;
  Clock clock = Clock::cpu;
};

// The `PeakMemory` of the benchmark `subject` is at most so many megabytes.
struct MemoryTarget {
  std::string name;
  std::string subject;
  double at_most = 0;
};

// Measures by how much the resident memory peaks above what it is now, until the end of the scope.
// Make one after the data is prepared, just before the benchmark's loop.
class PeakMemory {
 public:
  static constexpr const char* kCounter = "peak_MB";

  explicit PeakMemory(benchmark::State& state) : state_(state) {
    malloc_trim(0);  // or the run could hide in memory that the preparation has freed
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak
    before_ = megabytes("VmRSS:");
  }
  PeakMemory(const PeakMemory&) = delete;
  PeakMemory& operator=(const PeakMemory&) = delete;
  ~PeakMemory() { state_.counters[kCounter] = std::max(0.0, megabytes("VmHWM:") - before_); }

 private:
  static double megabytes(std::string_view label) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != label;) continue;
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
  }

  benchmark::State& state_;
  double before_ = 0;
};

// Prints the runs as usual, and then the targets.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed_ |= run.error_occurred;
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) note(run);
    }
  }

  void report(const RatioTarget& target) const {
    const Figures& times = target.clock == Clock::cpu ? cpu_ : wall_;
    if (!times.contains(target.subject) || !times.contains(target.baseline)) {
      return print_not_run(target.name);
    }
    print(target.name, times.at(target.subject) / times.at(target.baseline), target.at_most, "x");
  }

  void report(const MemoryTarget& target) const {
    if (!memory_.contains(target.subject)) return print_not_run(target.name);
    print(target.name, memory_.at(target.subject), target.at_most, "MB");
  }

  bool failed() const { return failed_; }

 private:
  using Figures = std::map<std::string, double>;  // by benchmark

  void note(const Run& run) {
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    const auto keep_least = [&](Figures& figures, double total) {
      const double each = total / static_cast<double>(run.iterations);
      double& least = figures.try_emplace(name, each).first->second;
      least = std::min(least, each);
    };
    keep_least(cpu_, run.cpu_accumulated_time);
    keep_least(wall_, run.real_accumulated_time);
    if (const auto peak = run.counters.find(PeakMemory::kCounter); peak != run.counters.end()) {
      memory_[name] = std::max(memory_[name], peak->second.value);
    }
  }

  static void print(const std::string& name, double measured, double at_most, const char* unit) {
    std::printf("%-56s %8.2f %-2s  target %7.2f %-2s  %s\n", name.c_str(), measured, unit, at_most,
                unit, measured <= at_most ? "met" : "missed");
  }
  static void print_not_run(const std::string& name) {
    std::printf("%-56s  not run\n", name.c_str());
  }

  Figures cpu_;
  Figures wall_;
  Figures memory_;
  bool failed_ = false;
};

// Sets `scale` from the arguments, and gives the other ones.
inline std::vector<char*> take_scale(int argc, char** argv) {
  constexpr std::string_view kFlag = "--scale=";
  std::vector<char*> others;
  for (char* argument : std::vector(argv, argv + argc)) {
    const bool is_scale = std::string_view(argument).starts_with(kFlag);
    const double value = is_scale ? std::atof(argument + kFlag.size()) : 0;
    if (value > 0) {
      scale = value;
    } else {
      others.push_back(argument);
    }
  }
  return others;
}

// The whole of a benchmark's `main`.
inline int run(int argc, char** argv, const std::vector<RatioTarget>& ratios,
               const std::vector<MemoryTarget>& memory_limits = {}) {
  std::vector<char*> arguments = take_scale(argc, argv);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return EXIT_FAILURE;

  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nTargets at scale %g\n", scale);
  for (const auto& target : ratios) reporter.report(target);
  for (const auto& target : memory_limits) reporter.report(target);
  return reporter.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace vermalia::bench
