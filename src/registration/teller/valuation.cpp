/*
 * Finds what an operation is worth and puts it, with its three thresholds, into local currency.
 * operation_amount picks the figure by module, and value_in_local_currency converts that figure
 * and the thresholds at one rate. An empty result stands for a module without an amount, a missing
 * rate or a figure too large to store.
 */
#include "registration/teller/valuation.h"

#include "schema/suite_tables.h"
#include "suite/lookup.h"

namespace vermalia::teller {
namespace {

// Loan movements of this subtype come with their amounts where the other modules have them.
constexpr std::string_view kLoanSubtypeWithPlainAmounts = "05";

// Only loan_parts is summed. For subtype 05 the movement's second amount is first written to the
// first part, so a second amount of 120 with the other parts at zero gives 120, whatever the
// amount itself is.
Money loan_amount(MovementRecord& movement, std::string_view subtype) {
  if (subtype == kLoanSubtypeWithPlainAmounts) {
    movement.set_text(MovementRecord::uncounted_loan_part, movement.text(MovementRecord::amount));
    movement.set_text(MovementRecord::loan_parts[0], movement.text(MovementRecord::second_amount));
  }
  Money sum;
  for (const auto part : MovementRecord::loan_parts) sum += movement[part];
  return sum;
}

std::optional<ExchangeRate> rate_of_the_day(const CashOperation& operation) {
  const Context& context = operation.context;
  const auto found = unless_failed(
      Lookup<ExchangeRateRecord>(context, kExchangeRates)
          .find(operation.institution(), operation.currency_code(), context.working_date().text()));
  // A failed lookup, a missing rate and one that is not positive are all the same to the caller. A
  // rate of zero would turn the amount and every threshold into zero.
  if (!found || (*found)[ExchangeRateRecord::rate].scaled <= 0) return std::nullopt;
  return (*found)[ExchangeRateRecord::rate];
}

}  // namespace

std::optional<Money> operation_amount(const CashOperation& operation) {
  const std::string_view module = operation.module_code();
  if (module == kLoansModule) {
    // This may write to the movement, so the caller's record can differ after the call.
    return loan_amount(operation.movement, operation.type[OperationTypeRecord::subtype]);
  }
  if (is_one_of(module,
                {kContributionsModule, kSavingsModule, kOperationsModule, kExchangeModule})) {
    return operation.movement[MovementRecord::amount];
  }
  return std::nullopt;
}

std::optional<Valuation> value_in_local_currency(const CashOperation& operation, Money amount,
                                                 const Ovrma02Record& thresholds) {
  const bool is_local = operation.is_in_local_currency();
  // The local currency needs no lookup and gets an empty rate that still counts as present, so the
  // test below stops foreign currencies alone.
  const auto rate = is_local ? ExchangeRate() : rate_of_the_day(operation);
  if (!rate) return std::nullopt;

  // The original amount is checked by itself, since for a foreign currency it is not among the
  // converted figures.
  bool all_fit = amount.fits();
  const auto converted = [&](Money figure) {
    const Money local = is_local ? figure : figure.times(*rate);
    all_fit = all_fit && local.fits();
    return local;
  };
  // The thresholds are taken to be in the operation's currency: at a rate of 7.50, an amount of
  // 2,000 and a threshold of 1,000 become 15,000 and 7,500. Each conversion also updates all_fit,
  // which is therefore complete only after this statement.
  const Valuation valuation{.amount = amount,
                            .rate = *rate,
                            .local_amount = converted(amount),
                            .lower_threshold = converted(thresholds[Ovrma02Record::value_3]),
                            .upper_threshold = converted(thresholds[Ovrma02Record::value_2]),
                            .monthly_threshold = converted(thresholds[Ovrma02Record::value_1])};
  return all_fit ? std::optional(valuation) : std::nullopt;
}

}  // namespace vermalia::teller
