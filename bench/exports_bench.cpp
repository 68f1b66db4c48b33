// The report of a month's relevant operations, against one bare read of the month's movements.
#include "institution.h"
#include "support/builders/builders.h"

namespace vermalia::bench {
namespace {

// Ten movements for each loan, of which one in fifty is reported.
builders::Plan plan_for(const benchmark::State& state) {
  // The argument counts movements, so a tenth of it gives the loans: 200,000 makes 20,000 before
  // scaling. Multiplying the scaled number back by ten keeps exactly ten movements to a loan at
  // any scale.
  const int loans = static_cast<int>(scaled(static_cast<size_t>(state.range(0)) / 10));
  return {.customers = loans,
          .movements = 10 * loans,
          .months = 1,
          .modules = {kLoansModule},
          .unusual_share = 0.02};
}

void write_report(Copy& copy) {
  copy.user.call("OVRMR11", builders::report_parameters(), Chars<8>("20260301"),
                 Chars<8>("20260331"), Chars<8>("20260331"));
}

bool has_every_relevant_operation(Copy& copy) {
  // Only line ends are counted, so the last line of the report must be ended too. The plan has a
  // single month, hence the first tally: at full size about 4,000 lines, which is 0.02 of 200,000.
  const std::string report =
      testing::contents_of(copy.installation.place_of(R"(C:\qort\exportar\1R123452603.002)"));
  return std::ranges::count(report, '\n') == copy.months[0].unusual_loan_payments;
}

void relevant_operations(benchmark::State& state) {
  measure(state, plan_for(state), {.work = write_report, .check = has_every_relevant_operation});
}

void bare_read(benchmark::State& state) {
  const builders::Plan plan = plan_for(state);
  measure_bare_read(state, plan, {{kLoanMovements, LoanMovementRecord::kByDate}}, plan.movements);
}

// The sizes are a factor of four apart, which the ratio of 5 in `main` relies on. The bare read
// runs at the larger size alone, the one it is compared at.
BENCHMARK(relevant_operations)->Arg(50'000)->Arg(200'000)->Apply(once);
BENCHMARK(bare_read)->Arg(200'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  using vermalia::bench::Counted;
  return vermalia::bench::run(argc, argv,
                              {{"OVRMR11 against a bare read", "relevant_operations/200000",
                                "bare_read/200000", 5, Clock::cpu, Counted{3}},
                               {"OVRMR11 on four times the movements", "relevant_operations/200000",
                                "relevant_operations/50000", 5}},
                              {{"memory of OVRMR11", "relevant_operations/200000", 128}});
}
