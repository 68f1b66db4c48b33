// What every benchmark shares: the size scale, and the report of its targets.
//
//   int main(int argc, char** argv) {
//     return vermalia::bench::run(argc, argv, {{"scan against plain reads", "scan", "reads", 1.5}},
//                                 {{"memory of a scan", "scan", 64}});
//   }
//
// `--scale=0.01` shrinks every `scaled` size. `--list_counted`, `--count=NAME` and
// `--counts_from=FOLDER` count instructions (instructions.h). All other flags are Google
// Benchmark's. A missed target is reported, but only a benchmark that fails makes the exit code
// non-zero.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "instructions.h"

namespace vermalia::bench {

// Set by `run` from `--scale`, before any benchmark reads it through `scaled`.
inline double scale = 1;

// A full size at the chosen scale. The scale is not known before `run`, so call this from the
// body of a benchmark.
inline size_t scaled(size_t full_size) {
  return std::max<size_t>(1, static_cast<size_t>(static_cast<double>(full_size) * scale));
}

enum class Clock { cpu, wall };  // wall time where the work waits, for the disk for one

// `bench/run --instructions` counts the instructions of both benchmarks of a target that has this,
// and their ratio is at most so much.
struct Counted {
  std::optional<double> at_most;  // none: the ratio is only shown
};

// An iteration of the benchmark `subject` takes at most so many times as long as one of `baseline`.
// A benchmark's name includes its arguments ("scan/1000"). Of repetitions, the best counts.
struct RatioTarget {
  std::string name;
  std::string subject;
  std::string baseline;
  double at_most = 1;
  Clock clock = Clock::cpu;
  std::optional<Counted> counted;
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

// Prints the runs as usual, and then the targets. Given counts of instructions, it prints the
// ratio of those beside that of times.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  explicit TargetReporter(std::optional<std::map<std::string, double>> counts)
      : ConsoleReporter(OO_None), counts_(std::move(counts)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed_ |= run.error_occurred;
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) note(run);
    }
  }

  void report(const RatioTarget& target) const {
    const Figures& times = target.clock == Clock::cpu ? cpu_ : wall_;
    std::string line = labelled(target.name, figure(ratio(times, target), target.at_most, "x"));
    if (counts_ && target.counted) {
      const auto counted = ratio(*counts_, target);
      line += "   instructions" + (counted ? figure(counted, target.counted->at_most, "x")
                                           : std::string("  not counted"));
    }
    std::puts(line.c_str());
  }

  void report(const MemoryTarget& target) const {
    const auto peak = memory_.find(target.subject);
    const auto measured = peak == memory_.end() ? std::nullopt : std::optional(peak->second);
    std::puts(labelled(target.name, figure(measured, target.at_most, "MB")).c_str());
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

  static std::optional<double> ratio(const Figures& figures, const RatioTarget& target) {
    const auto subject = figures.find(target.subject);
    const auto baseline = figures.find(target.baseline);
    if (subject == figures.end() || baseline == figures.end()) return std::nullopt;
    return subject->second / baseline->second;
  }

  static std::string labelled(std::string name, const std::string& figure) {
    constexpr size_t kWidth = 56;
    if (name.size() < kWidth) name.resize(kWidth, ' ');
    return name + figure;
  }

  // "    2.85 x   target    3.00 x   met", without the target where there is none.
  static std::string figure(std::optional<double> measured, std::optional<double> at_most,
                            const char* unit) {
    if (!measured) return "  not run";
    char text[64];
    if (!at_most) {
      std::snprintf(text, sizeof text, " %8.2f %-2s", *measured, unit);
    } else {
      std::snprintf(text, sizeof text, " %8.2f %-2s  target %7.2f %-2s  %s", *measured, unit,
                    *at_most, unit, *measured <= *at_most ? "met" : "missed");
    }
    return text;
  }

  std::optional<Figures> counts_;
  Figures cpu_;
  Figures wall_;
  Figures memory_;
  bool failed_ = false;
};

// What the flags of this file ask for.
struct Options {
  bool list_counted = false;
  std::string count;
  std::optional<std::filesystem::path> counts_from;
};

// Sets `scale` from the arguments, takes the other flags of this file, and gives the rest.
inline std::vector<char*> take_own_flags(int argc, char** argv, Options& options) {
  std::vector<char*> others;
  for (char* argument : std::vector(argv, argv + argc)) {
    const std::string_view flag(argument);
    const auto value_of = [&](std::string_view name) {
      return flag.starts_with(name) ? std::optional(flag.substr(name.size())) : std::nullopt;
    };
    if (const auto value = value_of("--scale="); value && std::atof(value->data()) > 0) {
      scale = std::atof(value->data());
    } else if (flag == "--list_counted") {
      options.list_counted = true;
    } else if (const auto name = value_of("--count=")) {
      options.count = *name;
    } else if (const auto folder = value_of("--counts_from=")) {
      options.counts_from = *folder;
    } else {
      others.push_back(argument);
    }
  }
  return others;
}

// Those benchmarks whose instructions a target counts.
inline std::set<std::string> counted_benchmarks(const std::vector<RatioTarget>& ratios) {
  std::set<std::string> names;
  for (const auto& target : ratios) {
    if (target.counted) names.insert({target.subject, target.baseline});
  }
  return names;
}

// A filter that matches the benchmark of that name alone, with what Google Benchmark adds to the
// name ("scan/1/iterations:1").
inline std::string only(std::string_view name) {
  std::string pattern = "^";
  constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{})";
  for (const char c : name) {
    if (kSpecial.find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "(/[a-z_]+(:[0-9.]+)?)*$";
}

// The whole of a benchmark's `main`.
inline int run(int argc, char** argv, const std::vector<RatioTarget>& ratios,
               const std::vector<MemoryTarget>& memory_limits = {}) {
  Options options;
  std::vector<char*> arguments = take_own_flags(argc, argv, options);
  if (options.list_counted) {
    for (const std::string& name : counted_benchmarks(ratios)) std::puts(name.c_str());
    return EXIT_SUCCESS;
  }
  if (!options.count.empty() && !can_count()) {
    std::fprintf(stderr, "--count needs callgrind, and a build with its header\n");
    return EXIT_FAILURE;
  }
  counted_benchmark = options.count;

  int others = static_cast<int>(arguments.size());
  benchmark::Initialize(&others, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(others, arguments.data())) return EXIT_FAILURE;

  TargetReporter reporter(options.counts_from ? std::optional(read_counts(*options.counts_from))
                                              : std::nullopt);
  const size_t ran = options.count.empty()
                         ? benchmark::RunSpecifiedBenchmarks(&reporter)
                         : benchmark::RunSpecifiedBenchmarks(&reporter, only(options.count));
  benchmark::Shutdown();
  if (!options.count.empty()) {  // only callgrind's files count
    if (ran == 0) std::fprintf(stderr, "No benchmark is named %s\n", options.count.c_str());
    return ran == 0 || reporter.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
  }
  std::printf("\nTargets at scale %g\n", scale);
  for (const auto& target : ratios) reporter.report(target);
  for (const auto& target : memory_limits) reporter.report(target);
  return reporter.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace vermalia::bench
