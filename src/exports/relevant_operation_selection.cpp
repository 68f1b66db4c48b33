/*
 * Reads an institution's loan movements in date order and turns runs of them into report items.
 * `take` filters a movement, then adds it to the open group, or closes that group and opens
 * another. Closing is where a group is judged, and a relevant one is completed, numbered and
 * handed to the writer. One group is open at a time, and what is learnt of a loan is kept in a
 * memo for its later groups. The first stop ends the pass.
 */
#include "exports/relevant_operation_selection.h"

#include "schema/suite_tables.h"
#include "suite/memo.h"
#include "suite/operation_classes.h"

namespace vermalia::exports {
namespace {

using Movement = LoanMovementRecord;

struct Group {
  Movement movement;  // the one that opened it, with the group's sums as its amounts
  Borrowing* borrowing;
};

// The country record is not returned: it is read so that a missing one stops the export before a
// group is opened.
Outcome<InstitutionRecord> read_institution(const Context& context) {
  const std::string_view code = context.institution();
  const auto institution = Lookup<InstitutionRecord>(context, kInstitutions).find(code);
  if (!institution) return kTableFailed;
  if (!*institution) return Stop{Message::institution_missing};

  const std::string_view country_code = (**institution)[InstitutionRecord::country_code];
  if (is_blank(country_code)) return Stop{Message::institution_without_country};
  const auto country = Lookup<CountryRecord>(context, kCountries).find(code, country_code);
  if (!country) return kTableFailed;
  if (!*country) return Stop{Message::institution_country_missing};
  return **institution;
}

class Selection {
 public:
  Selection(const Context& context, const RelevantForm& form, const SelectionRequest& request,
            const ExportNames& names, const ItemWriter& write)
      : context_(context),
        form_(form),
        request_(request),
        write_(write),
        classes_(context),
        codes_(context, context.institution()),
        customers_(context, codes_, form.customer),
        missing_loans_(context, names),
        relevance_(context, codes_, missing_loans_, form.deducts_charges),
        items_(context, form, codes_, customers_) {}

  Outcome<> run() {
    Table<Movement> movements(context_, kLoanMovements);
    Movement movement = Movement::first_on(context_.institution(), Date());
    movement.set_text(Movement::date, request_.from.text());
    Reply reply = movements.get_at_least(movement, Movement::kByDate);
    // No file at the first read counts as a period without movements, and not as a failure.
    if (reply.absent()) return {};
    while (reply && !is_past_the_period(movement)) {
      if (auto taken = take(movement); !taken) return taken;
      reply = movements.get_next(movement, Movement::kByDate);
    }
    // A table that has given movements and then has no file has not come to its end.
    if (!reply && reply.status() != Status::end_of_file) return kTableFailed;
    // The last group has no later movement to close it.
    return close_group();
  }

 private:
  // Both ends of the period are included. Comparing text gives date order because the year comes
  // first, then the month, then the day, at fixed widths.
  bool is_past_the_period(const Movement& movement) const {
    return movement[Movement::institution_code] != context_.institution() ||
           movement.text(Movement::date) > request_.to.text();
  }

  bool is_candidate(const Movement& movement) const {
    return movement.text(Movement::date) >= request_.from.text() &&
           movement[Movement::state] != Movement::kVoid && movement.is_watched_kind();
  }

  bool is_admitted(const Movement& movement) const {
    return !form_.obeys_class_switches ||
           request_.parameters.admits(movement[Movement::operation_class]);
  }

  // A movement that is turned away leaves the open group as it is: with keys A, B, A and B turned
  // away, both A's are one group. With B taken, they are two. The class must be settled before
  // `is_admitted`, which reads it.
  Outcome<> take(Movement& movement) {
    if (!is_candidate(movement)) return {};
    if (!classes_.classify(movement)) return kTableFailed;
    if (!is_admitted(movement)) return {};
    if (auto known = know_institution(); !known) return known;

    if (group_ && group_->movement[Movement::movement_key] == movement[Movement::movement_key]) {
      return add_to_group(movement);
    }
    // Closing comes first, since `open_group` replaces `group_` and the earlier sums with it.
    if (auto closed = close_group(); !closed) return closed;
    return open_group(movement);
  }

  // A period without movements needs no institution.
  Outcome<> know_institution() {
    if (institution_) return {};
    const auto institution = read_institution(context_);
    if (!institution) return institution.error();
    institution_ = *institution;
    return {};
  }

  Outcome<> open_group(const Movement& movement) {
    // The groups of a loan share one borrowing, in which `judge` leaves what it reads of the loan.
    // The customer is the one named by the movement that first brought the loan.
    const auto borrowing = borrowings_.recall(movement[Movement::loan_key], [&] {
      return read_borrower(movement[Movement::customer_key]);
    });
    if (!borrowing) return borrowing.error();
    group_ = Group{movement, *borrowing};
    return {};
  }

  Outcome<Borrowing> read_borrower(std::string_view customer_key) {
    const auto customer = customers_.find(customer_key);
    if (!customer) return customer.error();
    const auto type = customers_.type_of(*customer);
    if (!type) return type.error();
    return Borrowing{.customer_type = std::string((*customer)[CustomerRecord::type_code]),
                     .is_exempt = type->is_exempt()};
  }

  Outcome<> add_to_group(const Movement& movement) {
    MovementAmounts& sums = group_->movement.group(Movement::amounts);
    // An exempt customer's amounts are not summed: `judge` reports nothing for them, and a sum
    // that failed would stop the whole pass for no item.
    if (group_->borrowing->is_exempt || sums.add(movement[Movement::amounts])) return {};
    return Stop{Message::work_file_not_written};
  }

  Outcome<> close_group() {
    if (!group_) return {};
    const auto operation = relevance_.judge(group_->movement, *group_->borrowing);
    if (!operation) return operation.error();
    return *operation ? report(group_->movement, **operation) : Outcome<>();
  }

  Outcome<> report(const Movement& group, const RelevantOperation& operation) {
    ReportItem item = ReportItem::initial(request_.parameters);
    if (auto done = items_.complete(item, group, operation, *institution_); !done) return done;
    // Numbered once `complete` has succeeded, from 1 up, so groups that are not reported leave no
    // gap.
    item.set(ReportItem::sequence, ++item_count_);
    if (!write_(item, group)) return Stop{Message::work_file_not_written};
    return {};
  }

  const Context& context_;
  const RelevantForm& form_;
  const SelectionRequest& request_;
  const ItemWriter& write_;
  OperationClasses classes_;
  // `relevance_` and `items_` are built with references to `codes_`, `customers_` or
  // `missing_loans_`, so these must stay declared above them.
  AuthorityCodes codes_;
  CustomerCompletion customers_;
  MissingLoanList missing_loans_;
  Relevance relevance_;
  RelevantItems items_;
  Memo<Movement::loan_key.kWidth, Borrowing, Stop> borrowings_;
  std::optional<InstitutionRecord> institution_;
  std::optional<Group> group_;
  int64_t item_count_ = 0;
};

}  // namespace

Outcome<> select_relevant_operations(const Context& context, const RelevantForm& form,
                                     const SelectionRequest& request, const ExportNames& names,
                                     const ItemWriter& write) {
  return Selection(context, form, request, names, write).run();
}

}  // namespace vermalia::exports
