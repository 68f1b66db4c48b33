// OVRMR07 on one month of a year's loan movements, against a bare read of the movements that it
// reads, and against one of all of them.
#include <set>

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
  return loan_monitoring::Period{kFirstDay, kLastDay}.extended_back(months * 31).first_day;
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

// What the monitoring reads of the movements, through the same table program, and their number: the
// month's by date; then for each of their customers in key order, from the first of its loans among
// them and the start of the look-back window on, to the customer's last movement.
int64_t read_as_the_monitoring_does(Copy& copy) {
  Table<Movement> movements(copy.user.context(), kLoanMovements);
  const std::string_view institution = copy.user.context().institution();
  int64_t count = 0;
  std::set<std::string> loans;
  auto month = movements.scan(Movement::first_on(institution, kFirstDay), Movement::kByDate);
  for (const Movement& movement : month) {
    if (movement[Movement::institution_code] != institution ||
        movement[Movement::date] > kLastDay) {
      break;
    }
    loans.emplace(movement[Movement::loan_key]);
    ++count;
  }
  builders::require(month.result());

  const Date since = look_back_start();
  std::string customer;
  for (const std::string& loan : loans) {
    const std::string owner = loan.substr(0, Movement::customer_key.kWidth);
    if (owner == customer) continue;  // read with the customer's first loan
    customer = owner;
    auto history = movements.scan(Movement::first_of_loan(loan, since));
    for (const Movement& movement : history) {
      if (movement[Movement::customer_key] != customer) break;
      ++count;
    }
    builders::require(history.result());
  }
  return count;
}

// The same number, in one pass over all the movements. Each customer has one loan.
int64_t movements_to_read(Copy& copy) {
  Table<Movement> movements(copy.user.context(), kLoanMovements);
  const Date since = look_back_start();
  int64_t count = 0;
  std::string customer;
  int64_t in_month = 0;
  int64_t in_window = 0;
  const auto count_customer = [&] { count += in_month > 0 ? in_month + in_window : 0; };
  Movement movement;
  Reply read = movements.get_first(movement);
  for (; read; read = movements.get_next(movement)) {
    if (movement[Movement::customer_key] != customer) {
      count_customer();
      customer = movement[Movement::customer_key];
      in_month = in_window = 0;
    }
    const Date day = movement[Movement::date];
    in_month += day >= kFirstDay && day <= kLastDay ? 1 : 0;
    in_window += day >= since ? 1 : 0;
  }
  if (read.failed()) builders::require(read);
  count_customer();
  return count;
}

void bare_read(benchmark::State& state) {
  int64_t count = 0;
  measure(state, year_of_loans(),
          {.work = [&](Copy& copy) { count = read_as_the_monitoring_does(copy); },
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
      {{"loan monitoring against a bare read of what it reads", "monitored_month", "bare_read", 4,
        Clock::cpu, Counted{4}},
       {"loan monitoring against a bare read of the whole year", "monitored_month",
        "bare_read_of_the_year", 3, Clock::cpu, Counted{}},
       {"four times one customer's movements", "busy_customer/4000", "busy_customer/1000", 5}},
      {{"memory of the loan monitoring", "monitored_month", 128}});
}
