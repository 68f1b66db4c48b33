/*
 * Scores one customer by clearing the old factors, having the personal and the holdings part fill
 * in theirs, and weighting the result.
 */
#include "monitoring/scoring/factor_scorer.h"

#include "monitoring/scoring/points.h"

namespace vermalia::scoring {

FactorScorer::FactorScorer(const Context& context, const Ovrma27Record& parameters,
                           const FactorRules& rules)
    : parameters_(parameters),
      personal_(context, parameters, rules),
      holdings_(context, parameters, rules) {}

Result<Verdict> FactorScorer::fill(const CustomerRecord& customer, Ovrma29Record& score) {
  score.clear_factors();
  const Result<Verdict> verdict = personal_.fill_type(customer, score);
  // An exempt customer leaves with the factors cleared and no weights applied.
  if (!verdict || *verdict == Verdict::exempt) return verdict;

  personal_.fill_listing(customer, score);
  if (const auto done = personal_.fill_country(customer, score); !done) return done.error();
  if (const auto done = personal_.fill_classification(customer, score); !done) return done.error();
  if (const auto done = personal_.fill_marks(customer, score); !done) return done.error();
  if (const auto done = personal_.fill_location(customer, score); !done) return done.error();
  personal_.fill_age(customer, score);
  holdings_.fill(customer, score);
  if (const auto done = personal_.fill_office(customer, score); !done) return done.error();

  // Works on the filled factors, so it has to come last. An error returned above skips it and
  // leaves the score partly filled.
  apply_weights(parameters_, score);
  return Verdict::scored;
}

}  // namespace vermalia::scoring
