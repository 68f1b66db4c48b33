// What the institution has set for its registration, its monitors, its scoring and its exports.
#pragma once

#include "frame/context.h"
#include "frame/core_records.h"
#include "suite/customer_records.h"
#include "suite/operation_records.h"
#include "support/builders/basics.h"
#include "tables/parameter_records.h"
#include "tables/profile_records.h"
#include "tables/scoring_parameter_record.h"
#include "tables/threshold_record.h"

namespace vermalia::builders {

// Both monitors, in every module: a limit of 150% of the profile, payments up to 50,000.00, and
// the locality and an early payoff (with more than 50% of the term left) checked from 10,000.00.
constexpr int kProfilePercentage = 150;
constexpr Money kPaymentThreshold = units(50'000);
constexpr Money kLocalityThreshold = units(10'000);
constexpr Money kUsualProfile = units(40'000);
constexpr std::string_view kComplianceOfficer = "cumplimiento@example.org";

// A look-back period of 3; split payments count from 1,000.00; the exclusion list is consulted.
Ovrma18ParameterRecord loan_parameters();
// Windows of 3 and 6 months.
Ovrma42ParameterRecord scan_parameters();
// Profiles come from the module's own table alone.
InstitutionSwitchRecord profile_switches();
CustomerProfileRecord profile_of(const CustomerRecord& customer, Money amount = kUsualProfile);

// Every factor switched on and unweighted.
Ovrma27Record scoring_parameters();

struct CashLimits {
  Money lower = units(1'000);
  Money upper = units(35'000);
  Money monthly = units(150'000);
  std::string_view currency = "000";
  std::string_view group = kPersonType;
  std::string_view office = "000";  // every office
};

// Registrations of this code are selected for the capture system, from the upper threshold on.
constexpr std::string_view kSelectionCode = "01";
Ovrma02Record cash_thresholds(const CashLimits& limits = {});

// Both of the foreign currency, and both 3.5 unless given.
ExchangeRateRecord exchange_rate(Date day, ExchangeRate rate = {350'000});
ThresholdRecord threshold_factor(Date day, ThresholdFactor factor = {3'500'000});

// The upper threshold of the foreign currency, 10,000.00, times that factor.
constexpr Money kRelevantFrom = units(35'000);

// All of the above as they come, with cash thresholds for persons and companies in both currencies,
// and the two daily values from the day before `first_day` to `last_day`.
void store_parameters(const Context& context, Date first_day, Date last_day);

}  // namespace vermalia::builders
