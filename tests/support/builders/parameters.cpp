/*
 * Builds the settings for the monitors, the scoring and the cash limits, and stores a full set for
 * a period. Each builder returns a record by value, so a test can change a field before storing
 * it. store_parameters writes the defaults for both customer types and then goes through the days,
 * adding one exchange rate and one threshold factor for each.
 */
#include "support/builders/parameters.h"

#include "support/builders/storing.h"

namespace vermalia::builders {
namespace {

// Serves both monitors, whose layouts must keep these fields under the same names. The early
// payoff threshold uses the amount of the locality threshold, so changing that constant moves
// both.
template <class Parameters>
Parameters monitor_parameters() {
  auto parameters = of_institution<Parameters>();
  parameters.set(Parameters::profile_percentage, kProfilePercentage);
  parameters.set(Parameters::loan_term_percentage, 50);
  parameters.set(Parameters::early_payoff_threshold, kLocalityThreshold);
  parameters.set(Parameters::mail_recipients[0], kComplianceOfficer);
  return parameters;
}

AnswerPoints answer_points(int yes, int no) {
  AnswerPoints points;
  points.set(AnswerPoints::yes, yes);
  points.set(AnswerPoints::no, no);
  return points;
}

// Ten ranges of one width from zero up, worth 10, 20 and so on.
template <class Ranges, class Bound>
Ranges ranges_of(Bound width) {
  // Each upper bound is also the next lower bound, since from += width advances the bound and
  // returns the new value. With a width of 10 the first row is 0 to 10 for 10 points, the second
  // 10 to 20 for 20 points, and the tenth 90 to 100 for 100 points.
  Ranges ranges;
  Bound from{};
  int points = 0;
  for (const auto field : Ranges::rows) {
    auto& row = ranges.group(field);
    row.set(Ranges::Row::from, from);
    row.set(Ranges::Row::to, from += width);
    row.set(Ranges::Row::points, points += 10);
  }
  return ranges;
}

// A value that the foreign currency has on one day.
template <class Layout, class Field, class Value>
Layout of_foreign_currency_on(Date day, Field field, Value value) {
  auto record = of_institution<Layout>();
  record.set(Layout::currency_code, kForeignCurrency);
  record.set(Layout::date, day);
  record.set(field, value);
  return record;
}

ChannelTable channel_points(int cash, int transfer) {
  ChannelTable table;
  table.set(ChannelTable::cash_points, cash);
  table.set(ChannelTable::transfer_points, transfer);
  return table;
}

}  // namespace

Ovrma18ParameterRecord loan_parameters() {
  auto parameters = monitor_parameters<Ovrma18ParameterRecord>();
  parameters.set(Ovrma18ParameterRecord::look_back_period, 3);
  parameters.set(Ovrma18ParameterRecord::locality_check_switch, 'S');
  parameters.set(Ovrma18ParameterRecord::locality_threshold, kLocalityThreshold);
  parameters.set(Ovrma18ParameterRecord::payment_threshold, kPaymentThreshold);
  parameters.set(Ovrma18ParameterRecord::split_payment_minimum, units(1'000));
  parameters.set(Ovrma18ParameterRecord::exclusion_list_switch, 'N');
  return parameters;
}

Ovrma42ParameterRecord scan_parameters() {
  auto parameters = monitor_parameters<Ovrma42ParameterRecord>();
  parameters.set(Ovrma42ParameterRecord::accumulation_months, 3);
  parameters.set(Ovrma42ParameterRecord::split_payment_months, 6);
  // The same two thresholds go into each block, so a test that wants the modules to differ must
  // change one block in the returned record.
  for (const Ovrma42ParameterRecord::RuleBlock& module :
       {Ovrma42ParameterRecord::loans, Ovrma42ParameterRecord::savings,
        Ovrma42ParameterRecord::contributions}) {
    parameters.set(module.locality_check_switch, 'S');
    parameters.set(module.locality_threshold, kLocalityThreshold);
    parameters.set(module.payment_threshold, kPaymentThreshold);
  }
  return parameters;
}

InstitutionSwitchRecord profile_switches() {
  auto switches = of_institution<InstitutionSwitchRecord>();
  switches.set(InstitutionSwitchRecord::own_profile_switch, InstitutionSwitchRecord::kOwnProfileOn);
  return switches;
}

CustomerProfileRecord profile_of(const CustomerRecord& customer, Money amount) {
  CustomerProfileRecord profile;
  profile.set(CustomerProfileRecord::institution_code, customer[CustomerRecord::institution_code]);
  profile.set(CustomerProfileRecord::customer_code, customer[CustomerRecord::customer_code]);
  // The rest of the key is filled with the character '0', so two profiles built for one customer
  // have the same key, whatever their amounts.
  profile.fill(CustomerProfileRecord::key_tail, '0');
  profile.set(CustomerProfileRecord::profile_amount, amount);
  return profile;
}

Ovrma27Record scoring_parameters() {
  auto parameters = of_institution<Ovrma27Record>();
  int old_score = 0;
  for (const auto field : std::initializer_list<Field<Ovrma27Record::kSize, encoding::Digits<6>>>{
           Ovrma27Record::old_score_1_same, Ovrma27Record::old_score_1_other,
           Ovrma27Record::old_score_2, Ovrma27Record::old_score_5, Ovrma27Record::old_score_6,
           Ovrma27Record::old_score_7}) {
    // The scores rise by 100 in the order of the list, from 100 for old_score_1_same to 600 for
    // old_score_7, so reordering the list changes them.
    parameters.set(field, old_score += 100);
  }
  parameters.set(Ovrma27Record::factor_1_points_other, 10);
  parameters.set(Ovrma27Record::factor_1_points_02, 30);
  parameters.set(Ovrma27Record::age_range_table, ranges_of<AgeRangeTable>(int64_t{10}));
  parameters.set(Ovrma27Record::factor_3_points, answer_points(80, 5));
  parameters.set(Ovrma27Record::factor_4_points, answer_points(100, 0));
  parameters.set(Ovrma27Record::factor_5_switch, 'S');
  parameters.set(Ovrma27Record::location_level, 'I');
  parameters.set(Ovrma27Record::factor_7_points, answer_points(60, 5));
  parameters.set(Ovrma27Record::factor_8_switch, 'S');
  // The argument is the width of one range, not the end of the table. With ten ranges each, the
  // four tables end at 10,000.00, 100,000.00, 250,000.00 and 10.00.
  parameters.set(Ovrma27Record::factor_9_range_table, ranges_of<AmountRangeTable>(units(1'000)));
  parameters.set(Ovrma27Record::factor_10_range_table, ranges_of<AmountRangeTable>(units(10'000)));
  parameters.set(Ovrma27Record::factor_11_range_table, ranges_of<AmountRangeTable>(units(25'000)));
  parameters.set(Ovrma27Record::factor_12_range_table, ranges_of<AmountRangeTable>(units(1)));
  parameters.set(Ovrma27Record::factor_13_channel_table, channel_points(50, 20));
  parameters.set(Ovrma27Record::factor_14_channel_table, channel_points(40, 15));
  // The weights are zero whatever points were set above. A test that needs another weight sets it
  // in the returned record.
  for (const auto weight : Ovrma27Record::factor_weights) parameters.set(weight, 0);
  return parameters;
}

Ovrma02Record cash_thresholds(const CashLimits& limits) {
  auto thresholds = of_institution<Ovrma02Record>();
  thresholds.set(Ovrma02Record::type_code, limits.group);
  thresholds.set(Ovrma02Record::office_code, concat("00", limits.office));
  thresholds.set(Ovrma02Record::currency_code, limits.currency);
  thresholds.set(Ovrma02Record::value_1, limits.monthly);
  thresholds.set(Ovrma02Record::value_2, limits.upper);
  thresholds.set(Ovrma02Record::value_3, limits.lower);
  thresholds.set(Ovrma02Record::value_4, limits.upper);
  thresholds.set(Ovrma02Record::registration_switch, 'S');
  // All the codes get "00" before the first one is replaced. In the other order the loop would
  // overwrite kSelectionCode.
  for (const auto code : Ovrma02Record::selection_codes) thresholds.set(code, "00");
  thresholds.set(Ovrma02Record::selection_codes[0], kSelectionCode);
  return thresholds;
}

ExchangeRateRecord exchange_rate(Date day, ExchangeRate rate) {
  return of_foreign_currency_on<ExchangeRateRecord>(day, ExchangeRateRecord::rate, rate);
}

ThresholdRecord threshold_factor(Date day, ThresholdFactor factor) {
  return of_foreign_currency_on<ThresholdRecord>(day, ThresholdRecord::factor, factor);
}

void store_parameters(const Context& context, Date first_day, Date last_day) {
  store(context, loan_parameters(), scan_parameters(), profile_switches(), scoring_parameters());
  for (const std::string_view group : {kPersonType, kCompanyType}) {
    // The first record keeps the default limits and names only the group. The second gives its
    // values by position, so reordering the amounts in CashLimits would still compile but change
    // what they mean.
    store(context, cash_thresholds({.group = group}),
          cash_thresholds({units(300), units(10'000), units(50'000), kForeignCurrency, group}));
  }
  Filler<ExchangeRateRecord> rates(context);
  Filler<ThresholdRecord> factors(context);
  // Starts one day early, so that the first day of the period also has a rate and a factor for the
  // day before it. For a period from 1 September 2025 the first ones are those of 31 August.
  for (Date day = first_day.plus_days(-1).value(); day <= last_day;
       day = day.plus_days(1).value()) {
    rates.add(exchange_rate(day));
    factors.add(threshold_factor(day));
  }
}

}  // namespace vermalia::builders
