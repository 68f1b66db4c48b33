// The teller's whole cycle, from the blank registration to its transfer, must not slow down as the
// registration file grows.
#include "institution.h"
#include "support/builders/builders.h"

namespace vermalia::bench {
namespace {

using namespace builders;

constexpr int kLogEntriesPerCycle = 4;  // the registration and its three participants

int customer_count() { return static_cast<int>(scaled(20'000)); }
int cycle_count() { return static_cast<int>(scaled(1'000)); }
// Enough for the first checkpoint, which writes the whole freshly copied store to the disk.
int warm_up_count() { return static_cast<int>(scaled(100)); }

// One customer pays into another's account; a large prime spreads both over the whole file.
void serve_deposit(Copy& copy, int transaction) {
  const auto anyone = [](int step) { return customer(1 + step * 7'919 % customer_count()); };
  const Context context = copy.user.context();
  const CustomerRecord payer = anyone(2 * transaction);
  const CustomerRecord holder = anyone(2 * transaction + 1);
  TellerOperation deposit =
      cash_deposit({payer, payer, holder}, context.working_date(), units(40'000), transaction);

  const RegistrationRecord typed_in = deposit.registration;
  deposit.initialise(context);
  deposit.registration = typed_in;
  if (deposit.evaluate(context) == "01") deposit.print_and_store(context);
  copy.user.call("OVRMR03R", deposit_into(account_of(holder), transaction));
}

void serve_deposits(Copy& copy, int first, int count) {
  for (int served = 0; served < count; ++served) serve_deposit(copy, first + served);
}

void teller_cycles(benchmark::State& state) {
  const Plan plan{.customers = customer_count(),
                  .movements = 0,
                  .registrations = static_cast<int>(scaled(state.range(0)))};
  const auto all_are_stored_and_logged = [&](Copy& copy) {
    const int served = warm_up_count() + cycle_count();
    return static_cast<int>(read_whole(copy, kRegistrations)) == plan.registrations + served &&
           std::ssize(copy.user.integration_log()) == int64_t{kLogEntriesPerCycle} * served;
  };
  measure(state, plan,
          {.prepare =
               [&](Copy& copy) {
                 copy.user.common().set(CommonArea::working_date, plan.last_day);
                 serve_deposits(copy, 0, warm_up_count());
               },
           .work = [](Copy& copy) { serve_deposits(copy, warm_up_count(), cycle_count()); },
           .check = all_are_stored_and_logged});
  state.counters["cycles"] = cycle_count();
}

BENCHMARK(teller_cycles)->Arg(2'000)->Arg(200'000)->Apply(once);

}  // namespace
}  // namespace vermalia::bench

int main(int argc, char** argv) {
  using vermalia::bench::Clock;
  constexpr const char* kLarge = "teller_cycles/200000";
  constexpr const char* kSmall = "teller_cycles/2000";
  return vermalia::bench::run(
      argc, argv,
      {{"teller cycle, 100 times the registrations: CPU", kLarge, kSmall, 1.3},
       {"teller cycle, 100 times the registrations: wall", kLarge, kSmall, 1.3, Clock::wall}});
}
