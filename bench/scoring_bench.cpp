// Scoring a whole institution, against a bare read of what the scores are made from.
#include "institution.h"
#include "schema/suite_tables.h"
#include "tables/catalog_tables.h"
#include "tables/score_record.h"

namespace vermalia::bench {
namespace {

// Every movement is of a loan or of savings, and of the last year, so the scoring reads them all.
builders::Plan plan_for(const benchmark::State& state) {
  const auto customers = static_cast<int>(scaled(state.range(0)));
  return {.customers = customers,
          .movements = 20 * customers,
          .modules = {kLoansModule, kSavingsModule}};
}

// Everyone moves cash and has one loan, and only the unusual customers are listed.
bool is_as_generated(Copy& copy, const builders::Plan& plan) {
  const auto scores = copy.user.records_of<Ovrma29Record>(kCustomerScores);
  int number = 0;
  const auto fits = [&](const Ovrma29Record& score) {
    return holds(score[Ovrma29Record::factor_14_value], "Efectivo") &&
           score[Ovrma29Record::factor_12_value] == 1 &&
           (score[Ovrma29Record::factor_4_points] > 0) == plan.is_unusual(++number);
  };
  return std::ssize(scores) == plan.customers && std::ranges::all_of(scores, fits) &&
         copy.user.integration_log().size() == scores.size();
}

void scoring(benchmark::State& state) {
  const builders::Plan plan = plan_for(state);
  measure(state, plan,
          {.work = [](Copy& copy) { copy.user.call("OVRMR08A"); },
           .check = [&](Copy& copy) { return is_as_generated(copy, plan); }});
}

// Each customer has one loan and one savings account.
void reads(benchmark::State& state) {
  const builders::Plan plan = plan_for(state);
  measure_bare_read(
      state, plan,
      {{kCustomers}, {kLoans}, {kSavingsAccounts}, {kLoanMovements}, {kSavingsMovements}},
      int64_t{3} * plan.customers + plan.movements);
}

BENCHMARK(scoring)->Arg(12'500)->Arg(50'000)->Apply(once);
BENCHMARK(reads)->Arg(50'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  using vermalia::bench::Counted;
  return vermalia::bench::run(
      argc, argv,
      {{"scoring against bare reads", "scoring/50000", "reads/50000", 4, Clock::cpu, Counted{3.5}},
       {"scoring four times the customers", "scoring/50000", "scoring/12500", 5}},
      {{"memory of the scoring", "scoring/50000", 128}});
}
