#include "support/builders/movements.h"

namespace vermalia::builders {
namespace {

using C = CustomerRecord;

// What the movements of every module have.
template <class Movement>
Movement movement_on(std::string_view institution, Date day, int transaction) {
  Movement movement;
  movement.fill(Movement::key, '0');
  movement.set(Movement::institution_code, institution);
  movement.set(Movement::date, day);
  movement.set(Movement::transaction_number, digits(transaction, 6));
  return movement;
}

}  // namespace

LoanMovementRecord loan_payment(const LoanRecord& loan, Date day, Money amount, int transaction) {
  using M = LoanMovementRecord;
  auto movement = movement_on<M>(loan[LoanRecord::institution_code], day, transaction);
  movement.set(M::loan_key, loan.loan_key());
  movement.set(M::module_code, kLoansModule);
  movement.set(M::movement_class, "12");
  movement.set(M::operation_type_code, kLoanPayment);
  movement.set(M::office_code, loan[LoanRecord::office_code]);
  movement.set(M::state, M::kInForce);
  movement.set(M::amounts, MovementAmounts::only(amount));
  movement.set(M::operation_class, kInCash);
  return movement;
}

SavingsMovementRecord deposit(const SavingsAccountRecord& account, Date day, Money amount,
                              int transaction) {
  using A = SavingsAccountRecord;
  using M = SavingsMovementRecord;
  auto movement = movement_on<M>(account[A::institution_code], day, transaction);
  movement.set(M::account_number, account[A::account_number]);
  movement.set(M::sequence, transaction);
  movement.set(M::office_code, account[A::office_code]);
  movement.set(M::movement_code, "01");
  movement.set(M::operation_class, kInCash);
  movement.set(M::operation_code, concat('0', kSavingsDeposit));
  movement.set(M::amount, amount);
  movement.set(M::state, M::kInForce);
  return movement;
}

ContributionMovementRecord contribution(const CustomerRecord& member, Date day, Money amount,
                                        int transaction) {
  using M = ContributionMovementRecord;
  auto movement = movement_on<M>(member[C::institution_code], day, transaction);
  movement.set(M::customer_code, member[C::customer_code]);
  movement.set(M::movement_code, M::kPayment);
  movement.set(M::operation_code, concat('0', kContributionPayment));
  movement.set(M::office_code, member[C::office_code]);
  movement.set(M::amount, amount);
  movement.set(M::operation_class, kInCash);
  return movement;
}

ExchangeMovementRecord currency_purchase(const CustomerRecord& buyer, Date day, Money amount,
                                         int transaction) {
  using M = ExchangeMovementRecord;
  auto movement = movement_on<M>(buyer[C::institution_code], day, transaction);
  movement.set(M::series, transaction % 1000);
  movement.set(M::movement_code, "01");
  movement.set(M::operation_number, digits(transaction / 1000, 4));
  movement.set(M::amount, amount);
  movement.set(M::document_type, buyer[C::first_document][IdentityDocument::type]);
  movement.set(M::document_number, buyer[C::first_document][IdentityDocument::number]);
  movement.set(M::operation_class, kInCash);
  movement.set(M::state, '1');
  return movement;
}

OperationMovementRecord counter_payment(const CustomerRecord& payer, Date day, Money amount,
                                        int transaction) {
  using M = OperationMovementRecord;
  auto movement = movement_on<M>(payer[C::institution_code], day, transaction);
  movement.set(M::document, payer[C::second_document]);
  movement.set(M::movement_code, "90");
  movement.set(M::operation_code, concat('0', kCounterPayment));
  movement.set(M::amount, amount);
  return movement;
}

RemittanceMovementRecord remittance(const CustomerRecord& sender, Date day, Money amount,
                                    int transaction) {
  using M = RemittanceMovementRecord;
  auto movement = movement_on<M>(sender[C::institution_code], day, transaction);
  movement.set(M::office_code, sender[C::office_code]);
  movement.set(M::remittance_number, int64_t{day.number()} * 1'000'000 + transaction);
  movement.set(M::document, sender[C::first_document]);
  movement.set(M::amount, amount);
  movement.set(M::state, '1');
  return movement;
}

}  // namespace vermalia::builders
