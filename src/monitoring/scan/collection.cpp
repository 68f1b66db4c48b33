/*
 * Reads the module tables one after another, from the look-back start to the period's last day,
 * and puts the rows that are needed into the work files in one common form. One Collector serves
 * all the sources, so remembered owners and documents already reported carry over between modules.
 * For each row it finds the owner, describes the movement, and then adds it, passes over it or
 * stops. A failure and a stop both end the collecting, but only a failure comes back as an error.
 */
#include "monitoring/scan/collection.h"

#include <set>

#include "monitoring/scan/sources.h"
#include "monitoring/search_end.h"
#include "suite/dates.h"

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;

// A window reaches back from its movement's own date, so the start must suit one made on the first
// day. With 6 accumulation months and 1 split-payment month, 6 months are counted back from that
// day, which covers both windows.
Date look_back_start(const Context& context, const Settings& settings, const Period& period) {
  using Parameters = Ovrma42ParameterRecord;
  const int64_t months = std::max(settings.parameters[Parameters::accumulation_months],
                                  settings.parameters[Parameters::split_payment_months]);
  return SuiteDates(context).months_before(Date::from_text(period.first_day.text()), months);
}

CollectedMovement empty_movement() {
  CollectedMovement movement;
  movement.set(Collected::references, MovementReferences::none());
  movement.set(Collected::amounts, MovementAmounts::only(Money()));
  movement.set(Collected::total, Money());
  return movement;
}

class Collector {
 public:
  Collector(const Context& context, Date from, const Period& period, CollectedMovements& collected)
      : context_(context), from_(from), period_(period), collected_(collected), owners_(context) {}

  template <class Movement>
  Result<Progress> collect(const Source<Movement>& source) {
    Table<Movement> table(context_, source.table);
    auto movements = table.scan(first_possible<Movement>(), Movement::kByDate);
    for (const Movement& movement : movements) {
      // Rows come by institution and date, so the first one out of reach ends the loop. A row that
      // does not count is only skipped, since later ones may.
      if (!is_within_reach(movement)) break;
      if (!source.counts(movement)) continue;
      const Result<Progress> taken = take(source, movement);
      if (!goes_on(taken)) return taken;
    }
    if (const auto ended = end_of(movements); !ended) return ended.error();
    return Progress::go_on;
  }

 private:
  template <class Movement>
  Movement first_possible() const {
    Movement first;
    // The fill must come first, because it overwrites the whole record. The zeros left in the rest
    // of the key make the start as low as digits allow.
    first.fill('0');
    first.set(Movement::institution_code, context_.institution());
    first.set(Movement::date, from_);
    return first;
  }

  template <class Movement>
  bool is_within_reach(const Movement& movement) const {
    return movement[Movement::institution_code] == context_.institution() &&
           movement.text(Movement::date) <= period_.last_day.text();
  }

  template <class Movement>
  Result<Progress> take(const Source<Movement>& source, const Movement& movement) {
    const Found<Owner> found = source.find_owner(owners_, movement);
    if (!found) return found.error();
    const CollectedMovement collected = collected_of(source, movement, found->value_or(Owner()));
    // Without an owner, a source that has no `customer_code` just passes over the row, while the
    // others show the code and stop. The module code in the message comes from the description, so
    // that is made before this test.
    if (!*found) {
      if (!source.customer_code) return Progress::go_on;
      show_missing_customer(context_, source.customer_code(movement), collected.module_code());
      return Progress::stop;
    }
    if (!is_needed(collected)) return Progress::go_on;
    if (const auto added = collected_.add(collected); !added) return added.error();
    return Progress::go_on;
  }

  template <class Movement>
  CollectedMovement collected_of(const Source<Movement>& source, const Movement& movement,
                                 const Owner& owner) const {
    CollectedMovement collected = empty_;
    source.describe(movement, owner, collected);
    const std::string_view day = movement.text(Movement::date);
    // No upper limit is tested, since is_within_reach has already set it. In a period from
    // 20240301 to 20240331, a movement of 20240215 is for looking back only. The last-day switch
    // matters only where the first day is later than the last.
    const bool is_in_period = day >= period_.first_day.text() ||
                              (source.always_evaluates_last_day && day == period_.last_day.text());
    collected.set(Collected::owner, owner[Owner::document]);
    collected.set(Collected::owner_name, owner[Owner::name]);
    collected.set_text(Collected::date, day);
    collected.set(Collected::reach, is_in_period ? Collected::kInPeriod : Collected::kLookBackOnly);
    return collected;
  }

  // A document without a number is only reported, by its first movement in the period. All unknown
  // accounts share one such document, so its other movements could fill the memory.
  bool is_needed(const CollectedMovement& movement) {
    if (!is_blank(movement[Collected::owner][IdentityDocument::number])) return true;
    // The order of the two tests matters: a look-back movement must not enter the set, or it would
    // use up the one place that its document has for that module.
    return movement.is_in_period() &&
           numberless_.insert(concat(movement.text(Collected::owner), movement.module_code()))
               .second;
  }

  Context context_;
  Date from_;
  Period period_;
  CollectedMovements& collected_;
  Owners owners_;
  std::set<std::string> numberless_;  // each such document, with a module that has had it
  const CollectedMovement empty_ = empty_movement();
};

}  // namespace

Result<Progress> collect_movements(const Context& context, const Settings& settings,
                                   const Period& period, CollectedMovements& collected) {
  Collector collector(context, look_back_start(context, settings, period), period, collected);
  Result<Progress> progress = Progress::go_on;
  const auto collect = [&](const auto& source) {
    if (goes_on(progress)) progress = collector.collect(source);
    if (goes_on(progress) && context.error_flagged()) progress = Progress::stop;
  };
  // One owner's movements come back in the order added, so this order of calls puts loans first,
  // then savings, and so on, by date only within each module.
  collect(kLoanSource);
  collect(kSavingsSource);
  collect(kContributionSource);
  collect(kExchangeSource);
  collect(kOperationSource);
  collect(kRemittanceSource);
  return progress;
}

}  // namespace vermalia::scan
