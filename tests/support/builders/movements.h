// One movement of each of the six modules: in cash, in force, at its owner's office, and of a kind
// that the monitors and the exports take. Movements of one day differ by their transaction number.
#pragma once

#include "suite/contribution_records.h"
#include "suite/customer_records.h"
#include "suite/loan_movement_record.h"
#include "suite/loan_records.h"
#include "suite/operation_records.h"
#include "suite/savings_records.h"
#include "support/builders/basics.h"

namespace vermalia::builders {

// Of class "12", with the whole amount in the first of its sixteen places.
LoanMovementRecord loan_payment(const LoanRecord& loan, Date day, Money amount,
                                int transaction = 1);
SavingsMovementRecord deposit(const SavingsAccountRecord& account, Date day, Money amount,
                              int transaction = 1);
ContributionMovementRecord contribution(const CustomerRecord& member, Date day, Money amount,
                                        int transaction = 1);
ExchangeMovementRecord currency_purchase(const CustomerRecord& buyer, Date day, Money amount,
                                         int transaction = 1);
// Under the tax card, the only document that the scan takes of this module.
OperationMovementRecord counter_payment(const CustomerRecord& payer, Date day, Money amount,
                                        int transaction = 1);
RemittanceMovementRecord remittance(const CustomerRecord& sender, Date day, Money amount,
                                    int transaction = 1);

}  // namespace vermalia::builders
