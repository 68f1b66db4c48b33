/*
 * Turns the loan key that movements carry, which lacks the qualifier, into a full key to read the
 * loan by, and sums the charges of a loan's application, looking up the type of each.
 */
#include "suite/loans.h"

#include "schema/suite_tables.h"

namespace vermalia {
namespace {

std::string qualified(std::string_view loan_key, std::string_view qualifier) {
  // A 28-character key becomes 30: the 12 of the customer key, the qualifier, then the 16 of the
  // loan number. One shorter than 12 makes `insert` throw.
  return std::string(loan_key).insert(LoanRecord::qualifier.offset, qualifier);
}

}  // namespace

Loans::Loans(const Context& context)
    : loans_(context, kLoans),
      charges_(context, kLoanCharges),
      charge_types_(context, kChargeTypes) {}

Found<LoanRecord> Loans::find(std::string_view loan_key) {
  Found<LoanRecord> found = loans_.find(qualified(loan_key, LoanRecord::kCurrent));
  // Reached only when the first read worked and found nothing; a failure is returned as it is.
  if (is_missing(found)) return loans_.find(qualified(loan_key, LoanRecord::kSettled));
  return found;
}

Result<Money> Loans::deductible_charges(const LoanRecord& loan) {
  using Charge = LoanChargeRecord;
  const std::string application = loan.application_key();
  Charge first;
  first.fill(Charge::key, '0');
  first.set(Charge::application_key, application);

  Money sum;
  auto charges = charges_.scan(first);
  for (const Charge& charge : charges) {
    if (charge[Charge::application_key] != application) break;
    const auto type = charge_types_.find(charge[Charge::institution_code],
                                         charge[Charge::charge_group], charge[Charge::charge_code]);
    if (!type) return type.error();
    if (*type && (**type)[ChargeTypeRecord::deduction_mark] == ChargeTypeRecord::kDeductible) {
      sum += charge[Charge::amount];
    }
  }
  // A failed scan also ends the loop, so the sum holds only after this check.
  if (charges.failed()) return charges.error();
  return sum;
}

LoanRecord unknown_loan(std::string_view loan_key) {
  LoanRecord loan;
  loan.fill('0');
  // Must follow the fill, which would overwrite the key.
  loan.set(LoanRecord::key, qualified(loan_key, LoanRecord::kSettled));
  return loan;
}

}  // namespace vermalia
