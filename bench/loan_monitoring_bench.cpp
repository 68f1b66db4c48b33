// OVRMR07 on one month of a year's loan movements, against a bare read of all of them.
#include "institution.h"
#include "support/builders/builders.h"
#include "tables/alert_records.h"

namespace vermalia::bench {
namespace {

constexpr Date kFirstDay{20260301};
constexpr Date kLastDay{20260331};

builders::Plan year_of_loans() {
  return {.customers = static_cast<int>(scaled(20'000)),
          .movements = static_cast<int>(scaled(400'000)),
          .last_day = kLastDay,
          .months = 12,
          .modules = {kLoansModule}};
}

// Every one of the movements lies in the monitored month, and in every window.
builders::Plan one_quiet_customer(int64_t movements) {
  return {.customers = 1,
          .movements = static_cast<int>(movements),
          .last_day = kLastDay,
          .months = 1,
          .modules = {kLoansModule},
          .unusual_share = 0};
}

void monitor(Copy& copy) { builders::monitor_loans(copy.user.context(), kFirstDay, kLastDay); }

bool has_the_planned_alerts(Copy& copy) {
  return std::ssize(copy.user.records_of<AlertRecord>(kAlerts)) ==
         copy.months.back().unusual_loan_payments;
}

void bare_read(benchmark::State& state) {
  const builders::Plan plan = year_of_loans();
  measure_bare_read(state, plan, {{kLoanMovements}}, plan.movements);
}

void monitored_month(benchmark::State& state) {
  measure(state, year_of_loans(), {.work = monitor, .check = has_the_planned_alerts});
}

void busy_customer(benchmark::State& state) {
  measure(state, one_quiet_customer(state.range(0)),
          {.work = monitor, .check = has_the_planned_alerts});
}

BENCHMARK(bare_read)->Apply(once);
BENCHMARK(monitored_month)->Apply(once);
BENCHMARK(busy_customer)->Arg(1'000)->Arg(2'000)->Arg(4'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  return vermalia::bench::run(
      argc, argv,
      {{"loan monitoring against a bare read", "monitored_month", "bare_read", 3},
       {"four times one customer's movements", "busy_customer/4000", "busy_customer/1000", 5}},
      {{"memory of the loan monitoring", "monitored_month", 128}});
}
