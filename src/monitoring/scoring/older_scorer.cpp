/*
 * Gathers facts about the customer from the tables, then lays them out as eight texts of points.
 * An error while gathering returns before the score is touched, so the record stays as it was. The
 * two old flags are read from the score itself and must be in it before fill is called.
 */
#include "monitoring/scoring/older_scorer.h"

#include "frame/core_tables.h"
#include "monitoring/scoring/searches.h"
#include "schema/suite_tables.h"
#include "suite/messages.h"

namespace vermalia::scoring {
namespace {

using Customer = CustomerRecord;
using Parameters = Ovrma27Record;
using Score = Ovrma29Record;

// Six such months make 180 days. At 179 the division gives 5 and the customer is a newcomer, at
// 180 it gives 6 and is one no longer.
constexpr int kDaysPerMonth = 30;
constexpr int kNewcomerMonths = 6;

}  // namespace

OlderScorer::OlderScorer(const Context& context, const Parameters& parameters,
                         const InstitutionRecord& institution)
    : context_(context),
      parameters_(parameters),
      institution_(institution),
      dates_(context),
      customer_dates_(context, kCustomerDates),
      localities_(context, kLocalityCodes, LocalityCodeRecord::kByLocality),
      loans_(context, kLoans),
      applications_(context, kLoanApplications),
      activities_(context, kActivityCodes, Ovrma10Record::kByLocalCode) {}

Result<Verdict> OlderScorer::fill(const Customer& customer, Score& score) {
  const Result<Facts> facts = look_up(customer);
  if (!facts) return facts.error();
  lay_out(*facts, score);
  return Verdict::scored;
}

Result<OlderScorer::Facts> OlderScorer::look_up(const Customer& customer) {
  const auto dates = customer_dates_.find(customer[Customer::customer_key]);
  if (!dates) return dates.error();
  const auto locality =
      localities_.find(customer[Customer::institution_code], customer[Customer::locality]);
  if (!locality) return locality.error();
  // A customer without a dates record counts as a newcomer, and the test also keeps the empty
  // result from being dereferenced.
  const bool is_newcomer = !*dates || is_recent((**dates)[CustomerDatesRecord::seniority_date]);
  const Result<bool> is_risky = borrows_for_risky_activity(customer);
  if (!is_risky) return is_risky.error();
  return Facts{.is_foreign = customer[Customer::country_code] !=
                             institution_[InstitutionRecord::country_code],
               .locality = *locality,
               .is_newcomer = is_newcomer,
               .borrows_for_risky_activity = *is_risky};
}

// Seniority runs from the first of the month, and from January where the month is not known.
bool OlderScorer::is_recent(Date seniority_date) {
  // A year of zero means that no date was entered, and is treated like a missing record.
  if (seniority_date.year() == 0) return true;
  const Date start = Date::of(seniority_date.year(), std::max(seniority_date.month(), 1), 1);
  return dates_.days_between(start, context_.working_date()) / kDaysPerMonth < kNewcomerMonths;
}

// Only the first loan that has an application is judged, whether it is current or not.
Result<bool> OlderScorer::borrows_for_risky_activity(const Customer& customer) {
  // Starts as a successful search that found nothing, so a customer without loans gets the answer
  // no instead of an error.
  Found<LoanApplicationRecord> application = std::optional<LoanApplicationRecord>();
  const Result<> walked = walk_loans(loans_, customer, 0, [&](const LoanRecord& loan) {
    if (loan[LoanRecord::customer_key] != customer[Customer::customer_key]) return false;
    // Unless the exemption is all zeros, the walk ends at the first loan with no application
    // looked up, and the answer is no.
    if (!is_all(customer[Customer::loan_exemption], '0')) return false;
    application = applications_.find(loan.application_key());
    // The walk goes on past loans without an application. The last answer stays in application and
    // is sorted out after the walk.
    return is_missing(application);
  });
  if (!walked) return walked.error();
  if (!application) return application.error();
  return *application && names_risky_activity(**application);
}

// Every activity is looked up, so that the user hears of each one that the catalogue lacks.
bool OlderScorer::names_risky_activity(const LoanApplicationRecord& application) {
  using Application = LoanApplicationRecord;
  int64_t risk = 0;
  for (const auto code : Application::activity_codes) {
    if (Application::is_unused(application[code])) continue;
    const auto activity =
        activities_.find(application[Application::institution_code], application[code]);
    if (is_missing(activity)) show_message(context_, Message::activity_code_missing);
    // A code without an entry adds nothing. Values of 0, 0 and 3 make 3, which is risky.
    if (activity && *activity) risk += (**activity)[Ovrma10Record::value];
  }
  return risk != 0;
}

void OlderScorer::lay_out(const Facts& facts, Score& score) const {
  const auto when = [&](bool applies, auto points) {
    return applies ? parameters_.text(points) : "000000";
  };
  // When set, exactly one of the first two scores gets points, by whether the customer is foreign.
  // Otherwise both are zeros.
  const bool first_flag = score[Score::old_flag_1] == 'S';
  // Kept in a named string because the array below holds only views. A code of 1234 becomes
  // 123400, and no locality gives six zeros.
  const std::string of_locality = concat(
      facts.locality ? (*facts.locality)[LocalityCodeRecord::integration_code] : "0000", "00");
  // The order must match that of Score::old_scores, into which the texts are copied by position.
  // The last score is always zeros.
  const std::array<std::string_view, Score::old_scores.size()> scores{
      when(first_flag && !facts.is_foreign, Parameters::old_score_1_same),
      when(first_flag && facts.is_foreign, Parameters::old_score_1_other),
      when(score[Score::old_flag_2] == 'S', Parameters::old_score_2),
      of_locality,
      when(facts.is_newcomer, Parameters::old_score_5),
      when(facts.is_foreign, Parameters::old_score_6),
      when(facts.borrows_for_risky_activity, Parameters::old_score_7),
      "000000"};
  for (size_t i = 0; i < scores.size(); ++i) score.set_text(Score::old_scores[i], scores[i]);
}

}  // namespace vermalia::scoring
