// Customers, and what they hold. The same number always gives the same customer.
#pragma once

#include <initializer_list>

#include "suite/contribution_records.h"
#include "suite/customer_records.h"
#include "suite/loan_records.h"
#include "suite/savings_records.h"
#include "support/builders/basics.h"

namespace vermalia::builders {

// An active person of the home office, born on 15 June 1980. Number 7 has the code "00000007", the
// identity card "40000007" and the tax card "10400000071".
CustomerRecord customer(int number);
// The same of the company type, and with a company's name.
CustomerRecord company(int number);

// A current loan in local currency with a balance of 20,000.00, from 15 January 2025 to the same
// day of 2028, at the customer's office. Number 1 has the loan number "0100010001000001".
LoanRecord loan_of(const CustomerRecord& borrower, int number = 1);
LoanRecord settled_on(LoanRecord loan, Date day);
LoanApplicationRecord application_of(const LoanRecord& loan);
// Charge number `number` of the loan, of the type that `deductible_charge_type` gives.
LoanChargeRecord charge_on(const LoanRecord& loan, Money amount, int number = 0);
ChargeTypeRecord deductible_charge_type();

// A single holder's account in local currency with a balance of 3,000.00, under the identity card.
// That of customer 7 with number 1 is written "001-001-000-0000007-1".
SavingsAccountRecord account_of(const CustomerRecord& holder, int number = 1);
std::string written_number_of(const SavingsAccountRecord& account);
SavingsAccountRecord joint_account_of(const CustomerRecord& holder, int number = 1);
CoHoldersRecord co_holders_of(const SavingsAccountRecord& account,
                              std::initializer_list<CustomerRecord> co_holders);

ContributionRecord contributions_of(const CustomerRecord& member, Money balance = units(500));

}  // namespace vermalia::builders
