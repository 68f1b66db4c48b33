/*
 * Takes the collected movements one owner at a time, finds the customer behind the document, and
 * has the rules judge one movement of each group. Control runs from `run` down through owner,
 * customer and group to the single movement, whose findings become a case if they are unusual.
 * What holds for the whole customer, the profile limit and the cash history, is worked out once
 * and shared by the groups. Failures travel back up and end the run, while a stop ends it without
 * an error.
 */
#include "monitoring/scan/evaluation.h"

#include <algorithm>

#include "monitoring/scan/owners.h"

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;

bool is_of_a_loan(const MovementList& group) {
  return group.front()->module_code() == kLoansModule;
}

// The stop at an unknown document. Many people have no document number, so that stops nothing.
Progress report_stranger(const Context& context, const CollectedMovement& movement) {
  const std::string_view type = movement[Collected::owner][IdentityDocument::type];
  const std::string_view number = movement[Collected::owner][IdentityDocument::number];
  show_missing_customer(context, concat(type, ' ', number), movement.module_code());
  return is_blank(number) ? Progress::go_on : Progress::stop;
}

}  // namespace

// The settings and the case book are kept by reference, here and for the parameters in Rules, so
// both must outlive this object.
Evaluation::Evaluation(const Context& context, const Settings& settings, const Period& period,
                       CaseBook& cases)
    : context_(context),
      settings_(settings),
      cases_(cases),
      customers_(context),
      loans_(context),
      classes_(context),
      profiles_(context, settings.switches, kScanProfiles),
      rules_(context, settings.parameters, period) {}

Result<> Evaluation::run(CollectedMovements& collected) {
  if (auto rewound = collected.rewind(); !rewound) return rewound;
  for (;;) {
    auto movements = collected.of_next_owner();
    if (!movements) return movements.error();
    // An owner has at least one movement, so an empty list can only mean the end. The caller
    // cannot tell this end from a stop, and cases recorded for earlier owners are not taken back.
    if (movements->empty()) return {};
    const Result<Progress> progress = evaluate_owner(*movements);
    if (!progress) return progress.error();
    if (*progress == Progress::stop) return {};
  }
}

Result<Progress> Evaluation::evaluate_owner(std::vector<CollectedMovement>& movements) {
  if (const auto added = accumulate(movements); !added) return added.error();
  // The groups hold pointers to the elements of `movements`. The vector must therefore have its
  // final contents by now, and must not grow or shrink while the groups are in use.
  Groups groups = groups_of(movements);
  if (groups.empty()) return Progress::go_on;

  const CollectedMovement& first = *groups.front().front();
  const auto customer = customers_.by_document(context_.institution(), first[Collected::owner]);
  if (!customer) return customer.error();
  if (!*customer) return report_stranger(context_, first);
  const Result<CustomerTypeRecord> type = customers_.type_of(**customer);
  if (!type) return type.error();

  // This comes after the customer look-up on purpose: an owner whose groups are all of modules
  // that are not evaluated is still reported if no customer has the document.
  std::erase_if(groups, [](const MovementList& group) { return !is_evaluated(*group.front()); });
  if (type->is_exempt() || groups.empty()) return Progress::go_on;
  if (const auto done = evaluate_customer(**customer, movements, groups); !done) {
    return done.error();
  }
  return Progress::go_on;
}

Result<> Evaluation::evaluate_customer(const CustomerRecord& customer,
                                       const std::vector<CollectedMovement>& movements,
                                       const Groups& groups) {
  const Result<Money> limit = profile_limit(customer, groups);
  if (!limit) return limit.error();
  // The history takes all the movements and not just the remaining groups, because the dropped
  // ones still count in the windows.
  const auto history = CashHistory::of(movements, context_.institution(), classes_);
  if (!history) return history.error();
  for (const MovementList& group : groups) {
    if (auto done = evaluate_group({customer, *limit, *history}, group); !done) return done;
  }
  return {};
}

// The first movement that has no case yet stands for the whole group.
Result<> Evaluation::evaluate_group(const Subject& subject, const MovementList& group) {
  for (const CollectedMovement* movement : group) {
    const Result<bool> has_case = cases_.has_case(subject.customer, *movement);
    if (!has_case) return has_case.error();
    // The group is finished after this one evaluation, whatever it finds. If the first of three
    // movements has a case, the second is evaluated and the third is left alone.
    if (!*has_case) return evaluate(subject, *movement);
  }
  return {};
}

Result<> Evaluation::evaluate(const Subject& subject, const CollectedMovement& movement) {
  const Found<LoanRecord> loan = loan_of(movement);
  if (!loan) return loan.error();
  const Result<Findings> findings = rules_.apply(subject, movement, *loan);
  if (!findings) return findings.error();
  if (!findings->is_unusual) return {};
  return cases_.record(subject.customer, movement, *findings);
}

// The loans module's profiles are those of the customer's first loan movement in the period.
Result<Money> Evaluation::profile_limit(const CustomerRecord& customer, const Groups& groups) {
  // Starts as a successful look-up without a loan, and stays so for a customer who has no loan
  // group.
  Found<LoanRecord> loan = std::optional<LoanRecord>();
  if (const auto group = std::ranges::find_if(groups, is_of_a_loan); group != groups.end()) {
    loan = loan_of(*group->front());
  }
  if (!loan) return loan.error();
  const Money profile = profiles_.amount_of(customer[CustomerRecord::customer_key], *loan);
  // Tested before the percentage is taken, so that no limit is derived from a sum that does not
  // fit. A profile of 10,000.00 at 120 percent gives a limit of 12,000.00.
  if (!profile.fits()) return kSumTooLarge;
  return profile.percent(settings_.parameters[Ovrma42ParameterRecord::profile_percentage]);
}

Found<LoanRecord> Evaluation::loan_of(const CollectedMovement& movement) {
  if (movement.module_code() != kLoansModule) return std::optional<LoanRecord>();
  const std::string key = concat(
      context_.institution(), movement[Collected::references][MovementReferences::loan_reference]);
  if (key == loan_key_) return loan_;
  const Found<LoanRecord> found = loans_.find(key);
  // A loan that does not exist is remembered too, but a failure is not, so the next call asks
  // again. Only one answer is kept: movements on loans A, A, B, A cost three look-ups.
  if (found) {
    loan_key_ = key;
    loan_ = *found;
  }
  return found;
}

}  // namespace vermalia::scan
