// Measuring a process, or the bare reads that it is compared with, on a generated institution.
//
//   void scan(benchmark::State& state) {
//     measure(state, plan(), {.work = [](Copy& copy) { copy.user.call("OVRMR07", period); },
//                             .check = [](Copy& copy) { return ... == copy.months[6].unusual; }});
//   }
//   void reads(benchmark::State& state) {
//     measure_bare_read(state, plan(), {{kLoanMovements}}, plan().movements);
//   }
//   BENCHMARK(scan)->Apply(once);
//   BENCHMARK(reads)->Apply(once);
#pragma once

#include <functional>
#include <list>

#include "support/builders/generator.h"
#include "support/installation.h"
#include "targets.h"

namespace vermalia::bench {

// An installation that was filled by a plan, and that nobody has open.
struct Institution {
  explicit Institution(builders::Plan wanted) : plan(std::move(wanted)) {
    testing::Workstation user(installation, testing::Workstation::Setup::benchmark);
    months = builders::generate(user.context(), plan);
  }

  builders::Plan plan;
  testing::Installation installation;
  std::vector<builders::MonthTally> months;
};

// Generated at the first call for that plan, and kept until the process ends.
inline const Institution& institution_of(const builders::Plan& plan) {
  static std::list<Institution> made;
  const auto known = std::ranges::find(made, plan, &Institution::plan);
  return known != made.end() ? *known : made.emplace_back(plan);
}

// An institution for one run to change, and a user who has just signed on to it.
struct Copy {
  explicit Copy(const Institution& original)
      : months(original.months),
        user(filled_from(original), testing::Workstation::Setup::benchmark) {}

  const std::vector<builders::MonthTally>& months;
  testing::Installation installation;
  testing::Workstation user;

 private:
  testing::Installation& filled_from(const Institution& original) {
    std::filesystem::copy(original.installation.root(), installation.root(),
                          std::filesystem::copy_options::recursive);
    return installation;
  }
};

// Reads every record through the table program, in the order of that key, and gives their number.
inline size_t read_whole(Copy& copy, const TableInterface& table, int key = 0) {
  TableClient client(copy.user.context(), table, OpenMode::read_only);
  std::string record(table.file.record_length, ' ');
  size_t count = 0;
  Reply reply = client.send(Operation::get_first, record, key);
  for (; reply; reply = client.send(Operation::get_next, record, key)) ++count;
  if (reply.failed()) builders::require(reply);
  return count;
}

// A table, and the key in whose order a process reads it.
struct Reading {
  const TableInterface& table;
  int key = 0;
};

struct Trial {
  std::function<void(Copy&)> prepare = [](Copy& /*copy*/) {};
  std::function<void(Copy&)> work;  // the only part whose time, memory and instructions count
  std::function<bool(Copy&)> check = [](Copy& /*copy*/) { return true; };
};

// Every iteration has a copy of its own, so that none sees what an earlier one wrote. The benchmark
// fails when the work leaves the error flag set, or the check does not hold.
inline void measure(benchmark::State& state, const builders::Plan& plan, const Trial& trial) {
  const Institution& original = institution_of(plan);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Copy copy(original);
      trial.prepare(copy);
      {
        const PeakMemory peak(state);
        state.ResumeTiming();
        {
          const CountedStretch counted(1);
          trial.work(copy);
        }
        state.PauseTiming();
      }
      if (copy.user.context().error_flagged()) return state.SkipWithError("the error flag is set");
      if (!trial.check(copy)) return state.SkipWithError("the outcome is wrong");
    }
    state.ResumeTiming();
  }
}

// The baseline of a process: a bare read of the tables that it reads, in its order, which fails
// unless it gives `records` in all.
inline void measure_bare_read(benchmark::State& state, const builders::Plan& plan,
                              const std::vector<Reading>& readings, int64_t records) {
  int64_t count = 0;
  const auto read = [&](Copy& copy) {
    count = 0;
    for (const auto& [table, key] : readings) {
      count += static_cast<int64_t>(read_whole(copy, table, key));
    }
  };
  measure(state, plan, {.work = read, .check = [&](Copy& /*copy*/) { return count == records; }});
}

// Copying can take far longer than the work, so the number of iterations must not follow the
// work's time. `--benchmark_repetitions` asks for more.
inline void once(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace vermalia::bench
