/*
 * Carries out one scoring call. The institution's record and the scoring parameters are read
 * first; only if both are there does the transaction begin and a `ScoreKeeper` go through the
 * customer or customers. For each it reads the stored score, has the scorer fill in its part and
 * stores the result. Whatever the outcome, the tables are then closed, and the commit is decided
 * before a failure raises the error flag.
 */
#include "monitoring/scoring/scoring_run.h"

#include <memory>

#include "frame/core_tables.h"
#include "monitoring/scoring/factor_scorer.h"
#include "monitoring/scoring/older_scorer.h"
#include "monitoring/scoring/searches.h"
#include "schema/suite_tables.h"
#include "suite/logged_table.h"
#include "suite/messages.h"
#include "suite/system_records.h"
#include "suite/transaction.h"
#include "tables/catalog_tables.h"

namespace vermalia::scoring {
namespace {

struct Settings {
  InstitutionRecord institution;
  Ovrma27Record parameters;
};

// The empty optional is a success without settings, which keeps an institution that is not set up
// apart from a read that failed.
Found<Settings> not_set_up(const Context& context, Message message) {
  show_message(context, message);
  return std::optional<Settings>();
}

// Nothing when the institution lacks some, which the user has then been told.
Found<Settings> read_settings(const Context& context) {
  const auto institution =
      Lookup<InstitutionRecord>(context, kInstitutions).find(context.institution());
  if (!institution) return institution.error();
  if (!*institution || is_blank((**institution)[InstitutionRecord::country_code])) {
    return not_set_up(context, Message::institution_not_set_up);
  }
  const auto parameters =
      Lookup<Ovrma27Record>(context, kScoringParameters).find(context.institution());
  if (!parameters) return parameters.error();
  if (!*parameters) return not_set_up(context, Message::scoring_parameters_missing);
  return std::optional(Settings{**institution, **parameters});
}

std::unique_ptr<Scorer> scorer_for(const Context& context, const Variant& variant,
                                   const Settings& settings) {
  if (variant.factors) {
    return std::make_unique<FactorScorer>(context, settings.parameters, *variant.factors);
  }
  return std::make_unique<OlderScorer>(context, settings.parameters, settings.institution);
}

// Brings customers' stored scores up to date.
class ScoreKeeper {
 public:
  ScoreKeeper(const Context& context, const Variant& variant, const Settings& settings,
              IntegrationLog& log)
      : context_(context),
        scorer_(scorer_for(context, variant, settings)),
        earlier_scores_(context, kCustomerScores, OpenMode::normal),
        scores_(context, kCustomerScores, log, variant.store_mode) {}

  Result<> rescore(const CustomerRecord& customer) {
    Ovrma29Record score = Ovrma29Record::initial();
    score.set(Ovrma29Record::institution_code, customer[CustomerRecord::institution_code]);
    score.set(Ovrma29Record::customer_code, customer[CustomerRecord::customer_code]);
    // An absent score is no failure: the initial record then goes on with its key set. A stored
    // one is needed whole, because the scorer leaves the parts that it does not fill as they were.
    const Reply read = earlier_scores_.get_equal(score);
    if (read.failed()) return read.error();

    const Result<Verdict> verdict = scorer_->fill(customer, score);
    if (!verdict) return verdict.error();
    // Both cases skip the store and still count as success. In a walk, an exempt customer is
    // followed by the next one, while a set flag ends the walk.
    if (*verdict == Verdict::exempt || context_.error_flagged()) return {};
    score.set(Ovrma29Record::stamp, marked_stamp(context_));
    return scores_.store(score, read);
  }

  Result<> rescore(Selection selection) {
    CustomerRecord first;
    first.set(CustomerRecord::institution_code, context_.institution());
    // A code of zeros starts the walk at the front of the institution's customers; the first check
    // in the visitor ends it at another institution's record.
    first.fill(CustomerRecord::customer_code, '0');
    Table<CustomerRecord> customers(context_, kCustomers);
    // The visitor can answer only true or false, so a customer's failure is kept here. Stopping
    // early is no failure of the walk itself, which is why both results are looked at in the end.
    Result<> rescored;
    const Result<> walked = walk(customers, first, 0, [&](const CustomerRecord& customer) {
      if (customer[CustomerRecord::institution_code] != context_.institution()) return false;
      if (selection == Selection::active_customers && !customer.is_active()) return true;
      rescored = rescore(customer);
      return rescored && !context_.error_flagged();
    });
    return walked ? rescored : walked;
  }

 private:
  Context context_;
  std::unique_ptr<Scorer> scorer_;
  Table<Ovrma29Record> earlier_scores_;  // the read that comes first creates the file
  LoggedTable<Ovrma29Record> scores_;
};

// The other tables, and the integration log, stay open for later calls.
void close_tables(const Context& context) {
  for (const TableInterface& table :
       std::initializer_list<TableInterface>{kInstitutions, kScoringParameters, kCustomers,
                                             kCustomerDates, kCustomerScores, kLocalityCodes}) {
    close_table(context, table);
  }
}

}  // namespace

void run_scoring(const Context& context, const Variant& variant, IntegrationLog& log,
                 const CustomerRecord* given) {
  Transaction transaction(context);
  const auto score = [&]() -> Result<> {
    const Found<Settings> settings = read_settings(context);
    if (!settings) return settings.error();
    if (!*settings) return {};
    if (const auto begun = transaction.begin(); !begun) return begun;
    // The settings are declared first and so outlive the keeper, as they must: `PersonalFactors`,
    // for one, keeps a reference to the parameters.
    ScoreKeeper keeper(context, variant, **settings, log);
    return given ? keeper.rescore(*given) : keeper.rescore(variant.selection);
  };

  const Result<> scored = score();
  close_tables(context);
  // A refused commit sets the flag by itself, and a flag set earlier would forbid the commit.
  if (scored || variant.commits_after_failure) ignore(transaction.commit());
  // With `commits_after_failure`, a failure at the third customer still lets the first two scores
  // go to the commit, and the call ends with the flag set all the same.
  if (!scored) context.flag_error();
}

}  // namespace vermalia::scoring
