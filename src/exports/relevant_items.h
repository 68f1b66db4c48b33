// The item that reports one relevant operation.
#pragma once

#include "exports/customer_completion.h"
#include "exports/loan_activities.h"
#include "exports/relevance.h"
#include "suite/memo.h"

namespace vermalia::exports {

// What the two relevant-operations exports differ in, apart from their files.
struct RelevantForm {
  bool obeys_class_switches = false;
  bool deducts_charges = false;
  bool reports_movement_class = false;  // as the operation, in place of the operation type
  bool describes_loan = false;          // by its own office and its own activity
  CustomerForm customer;
};

class RelevantItems {
 public:
  RelevantItems(const Context& context, const RelevantForm& form, AuthorityCodes& codes,
                CustomerCompletion& customers);

  // Fills all but the sequence and the institution's codes. `group` is the group's first movement.
  Outcome<> complete(ReportItem& item, const LoanMovementRecord& group,
                     const RelevantOperation& operation, const InstitutionRecord& institution);

 private:
  using CustomerPart = Chars<ReportItem::customer_part.kWidth>;

  Outcome<CustomerPart> describe_customer(std::string_view key,
                                          const InstitutionRecord& institution);
  Outcome<> put_loan(ReportItem& item, const LoanRecord& loan);
  Outcome<> put_operation(ReportItem& item, const LoanMovementRecord& group,
                          const RelevantOperation& operation);

  RelevantForm form_;
  AuthorityCodes& codes_;
  CustomerCompletion& customers_;
  LoanActivities activities_;
  CachedLookup<OfficeRecord> offices_;
  Memo<CustomerRecord::customer_key.kWidth, CustomerPart, Stop> described_;
};

}  // namespace vermalia::exports
