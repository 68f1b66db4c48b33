/*
 * Fills the report item for one group of movements that has already been judged relevant. The
 * customer's part goes in first, then, if the form asks for it, the loan's activity and office,
 * and last the operation. That order counts: the customer part ends with the activity code, so
 * `put_loan` must come after it to replace the customer's activity with the loan's. A stop on the
 * way leaves the item half filled, and it must then not be written.
 */
#include "exports/relevant_items.h"

#include "schema/suite_tables.h"

namespace vermalia::exports {
namespace {

using Item = ReportItem;
using Movement = LoanMovementRecord;

}  // namespace

RelevantItems::RelevantItems(const Context& context, const RelevantForm& form,
                             AuthorityCodes& codes, CustomerCompletion& customers)
    : form_(form),
      codes_(codes),
      customers_(customers),
      activities_(context, OnProductFailure::stop),
      offices_(context, kOffices) {}

Outcome<> RelevantItems::complete(Item& item, const Movement& group,
                                  const RelevantOperation& operation,
                                  const InstitutionRecord& institution) {
  const std::string_view key = group[Movement::customer_key];
  // The memo goes by the customer key alone, though the nationality also depends on the
  // institution, so one object must serve a single institution.
  const auto customer = described_.recall(key, [&] { return describe_customer(key, institution); });
  if (!customer) return customer.error();
  item.set(Item::customer_part, (*customer)->value());
  if (form_.describes_loan) {
    if (auto put = put_loan(item, operation.terms.loan); !put) return put;
  }
  return put_operation(item, group, operation);
}

Outcome<RelevantItems::CustomerPart> RelevantItems::describe_customer(
    std::string_view key, const InstitutionRecord& institution) {
  const auto customer = customers_.find(key);
  if (!customer) return customer.error();
  // A scratch item takes the customer's fields, and just its 491 characters from position 88 are
  // kept. The nationality is the first of them, so it must be set before the copy.
  Item item;
  if (const auto done = customers_.complete(item, *customer); !done) return done.error();
  item.set(Item::nationality, nationality_of(*customer, institution));
  return CustomerPart(item[Item::customer_part]);
}

Outcome<> RelevantItems::put_loan(Item& item, const LoanRecord& loan) {
  const auto activity = activities_.of(loan);
  if (!activity) return activity.error();
  // Zeros wipe out the customer's activity, so a loan without one shows 0000000 and not the
  // customer's code.
  item.fill(Item::activity_code, '0');
  if (*activity) {
    const auto code = codes_.activity(**activity);
    if (!code) return code.error();
    item.set(Item::activity_code, *code);
  }
  const auto office =
      offices_.find(loan[LoanRecord::institution_code], loan[LoanRecord::office_code]);
  if (!office) return kTableFailed;
  return codes_.put_office(item, *office);
}

Outcome<> RelevantItems::put_operation(Item& item, const Movement& group,
                                       const RelevantOperation& operation) {
  const auto reported =
      codes_.operation(form_.reports_movement_class ? concat("000", group[Movement::movement_class])
                                                    : group[Movement::operation_type_code]);
  if (!reported) return reported.error();
  const auto class_code = codes_.operation_class(group[Movement::operation_class]);
  if (!class_code) return class_code.error();

  item.set(Item::operation_code, reported->code);
  item.set(Item::class_code, *class_code);
  item.set(Item::loan_number, group[Movement::loan_number]);
  item.set_amount(operation.total);
  item.set(Item::currency_code, operation.terms.reported_currency);
  // Both dates are those of the movement that opened the group, even when later ones joined it.
  item.set(Item::operation_date, group.text(Movement::date));
  item.set(Item::detection_date, group.text(Movement::date));
  return {};
}

}  // namespace vermalia::exports
