// A whole institution of any size. The same plan always gives the same records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/context.h"
#include "suite/codes.h"

namespace vermalia::builders {

struct Plan {
  uint64_t seed = 1;
  int customers = 100;    // numbered from 1; each has a loan, an account and contributions
  int movements = 2'000;  // shared evenly among the customers, and spread over all the days
  int registrations = 0;  // printed and transferred; spread likewise
  Date last_day{20260331};
  int months = 7;  // whole months, up to that day
  std::vector<std::string_view> modules{kLoansModule,    kSavingsModule,    kContributionsModule,
                                        kExchangeModule, kOperationsModule, kRemittancesModule};
  // The share of the customers, rounded up, whose every movement is unusual.
  double unusual_share = 0.01;

  Date first_day() const;
  bool is_unusual(int customer_number) const;
  bool operator==(const Plan&) const = default;
};

// What was generated in one month, for checking the outcome of a run.
struct MonthTally {
  int movements = 0;
  int unusual = 0;                // each is one case of the periodic scan
  int unusual_loan_payments = 0;  // each is also one alert, and one relevant operation
  int registrations = 0;
};

// Fills empty tables with the catalogues, the parameters, the customers and their movements, and
// gives a tally for each month, the earliest first.
//
// All the movements of an ordinary customer together stay below every limit, and each one below
// every threshold. An unusual movement exceeds the profile limit, the payment threshold and the
// export threshold by itself. It is always one of loans, savings or contributions, since the other
// modules raise no case. Unusual customers have no ordinary movements, which the windows would
// find unusual too.
std::vector<MonthTally> generate(const Context& context, const Plan& plan);

}  // namespace vermalia::builders
