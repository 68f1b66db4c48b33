// OVRMR07 on one month of a year's loan movements, against a bare read of the movements that it
// must read (the month and the look-back behind it), and against one of all of them.
#include "institution.h"
#include "monitoring/loans/period.h"
#include "support/builders/builders.h"
#include "tables/alert_records.h"

namespace vermalia::bench {
namespace {

using Movement = LoanMovementRecord;

constexpr Date kFirstDay{20260301};
constexpr Date kLastDay{20260331};

// The look-back window of the month's aggregates begins as many months of 31 days before the month
// as the parameters say.
Date look_back_start() {
  const int64_t months = builders::loan_parameters()[Ovrma18ParameterRecord::look_back_period];
  return loans::Period{kFirstDay, kLastDay}.extended_back(months * 31).first_day;
}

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

// The movements that the monitoring must read, through the same table program, and their number:
// the month's, and the look-back history behind them, in one pass by date.
int64_t read_month_and_look_back(Copy& copy) {
  Table<Movement> movements(copy.user.context(), kLoanMovements);
  const std::string_view institution = copy.user.context().institution();
  int64_t count = 0;
  auto window =
      movements.scan(Movement::first_on(institution, look_back_start()), Movement::kByDate);
  for (const Movement& movement : window) {
    if (movement[Movement::institution_code] != institution ||
        movement[Movement::date] > kLastDay) {
      break;
    }
    ++count;
  }
  builders::require(window.result());
  return count;
}

// The same number, in one pass over all the movements.
int64_t movements_to_read(Copy& copy) {
  Table<Movement> movements(copy.user.context(), kLoanMovements);
  const Date since = look_back_start();
  int64_t count = 0;
  Movement movement;
  Reply read = movements.get_first(movement);
  for (; read; read = movements.get_next(movement)) {
    const Date day = movement[Movement::date];
    count += day >= since && day <= kLastDay ? 1 : 0;
  }
  if (read.failed()) builders::require(read);
  return count;
}

void bare_read(benchmark::State& state) {
  int64_t count = 0;
  measure(state, year_of_loans(),
          {.work = [&](Copy& copy) { count = read_month_and_look_back(copy); },
           .check = [&](Copy& copy) { return count == movements_to_read(copy); }});
}

void bare_read_of_the_year(benchmark::State& state) {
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
BENCHMARK(bare_read_of_the_year)->Apply(once);
BENCHMARK(monitored_month)->Apply(once);
BENCHMARK(busy_customer)->Arg(1'000)->Arg(2'000)->Arg(4'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  using vermalia::bench::Counted;
  return vermalia::bench::run(
      argc, argv,
      {{"loan monitoring against a bare read of the month and its look-back", "monitored_month",
        "bare_read", 4, Clock::cpu, Counted{4}},
       {"loan monitoring against a bare read of the whole year", "monitored_month",
        "bare_read_of_the_year", 3, Clock::cpu, Counted{}},
       {"four times one customer's movements", "busy_customer/4000", "busy_customer/1000", 5}},
      {{"memory of the loan monitoring", "monitored_month", 128}});
}
