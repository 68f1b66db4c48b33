// An operation's amount, and the thresholds that it is held against.
#pragma once

#include <optional>

#include "frame/core_records.h"
#include "registration/teller/teller_call.h"

namespace vermalia::teller {

// Nothing for a module whose operations are never registered. For one subtype of loan movement it
// first writes the movement's two amounts into its parts.
std::optional<Money> operation_amount(const CashOperation& operation);

struct Valuation {
  Money amount;       // in the operation's own currency; all that follows is in the local one
  ExchangeRate rate;  // zero for the local currency
  Money local_amount;
  Money lower_threshold;
  Money upper_threshold;
  Money monthly_threshold;
};

// At the rate of the working date. Nothing when there is no such rate, or when a figure has more
// digits than a record holds.
std::optional<Valuation> value_in_local_currency(const CashOperation& operation, Money amount,
                                                 const Ovrma02Record& thresholds);

}  // namespace vermalia::teller
