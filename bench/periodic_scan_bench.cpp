// The periodic scan of one month, against one bare read of the movements that it collects.
#include "institution.h"
#include "support/builders/builders.h"
#include "tables/case_records.h"

namespace vermalia::bench {
namespace {

using namespace builders;

// The factor is applied after scaling, so `scan/4` has exactly four times the data of `scan/1` at
// any scale. At full size that is 200,000 customers and 4,000,000 movements, still twenty to a
// customer.
Plan institution(int64_t times) {
  return {.customers = static_cast<int>(scaled(50'000) * times),
          .movements = static_cast<int>(scaled(1'000'000) * times)};
}

// In the one month, so that every movement is evaluated with all earlier ones in its windows.
Plan one_quiet_customer(int64_t movements) {
  return {.customers = 1,
          .movements = static_cast<int>(scaled(movements)),
          .months = 1,
          .unusual_share = 0};
}

void scan_last_month(Copy& copy) {
  // The period has to be the last month of the plan, because the check compares with the last
  // tally.
  scan_period(copy.user.context(), Date(20260301), Date(20260331));
}

bool has_a_case_for_each_unusual_movement(Copy& copy) {
  // Alerts are counted over the whole table, while the tally covers one month. An alert raised for
  // a movement outside that month would therefore fail the benchmark, just as a lacking one would.
  return std::ssize(copy.user.records_of<AlertRecord>(kCaseAlerts)) == copy.months.back().unusual;
}

void measure_scan(benchmark::State& state, const Plan& plan) {
  measure(state, plan, {.work = scan_last_month, .check = has_a_case_for_each_unusual_movement});
}

void bare_read(benchmark::State& state) {
  const Plan plan = institution(1);
  // The number read from the six tables together must equal the plan's movements. A plan that put
  // movements into a further table would fail here until that table is added to the list.
  measure_bare_read(state, plan,
                    {{kLoanMovements, LoanMovementRecord::kByDate},
                     {kSavingsMovements, SavingsMovementRecord::kByDate},
                     {kContributionMovements, ContributionMovementRecord::kByDate},
                     {kExchangeMovements, ExchangeMovementRecord::kByDate},
                     {kOperationMovements, OperationMovementRecord::kByDate},
                     {kRemittanceMovements, RemittanceMovementRecord::kByDate}},
                    plan.movements);
}

void scan(benchmark::State& state) { measure_scan(state, institution(state.range(0))); }

void one_customer(benchmark::State& state) {
  measure_scan(state, one_quiet_customer(state.range(0)));
}

BENCHMARK(bare_read)->Apply(once);
BENCHMARK(scan)->Arg(1)->Arg(4)->Apply(once);
BENCHMARK(one_customer)->Arg(5'000)->Arg(20'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  using vermalia::bench::Counted;
  // The time may grow up to fivefold for four times the data, but the memory bound is the same 256
  // at both sizes: a scan must not hold on to memory in proportion to its movements.
  return vermalia::bench::run(
      argc, argv,
      {{"scan against a bare read of the movements", "scan/1", "bare_read", 5, Clock::cpu,
        Counted{4}},
       {"four times the data", "scan/4", "scan/1", 5},
       {"four times the movements of one customer", "one_customer/20000", "one_customer/5000", 5}},
      {{"memory of a scan", "scan/1", 256}, {"memory with four times the data", "scan/4", 256}});
}
