/*
 * Builds a movement record for each module from the customer, loan or account that it concerns.
 * movement_on supplies what the modules share, namely institution, date and transaction number,
 * and each builder adds its own identification, codes and amount. Loans, savings and contributions
 * name their owner by a key, number or code, while the other three carry a document. Keeping
 * transaction numbers distinct within a day is up to the caller.
 */
#include "support/builders/movements.h"

namespace vermalia::builders {
namespace {

// What the movements of every module have.
template <class Movement>
Movement movement_on(std::string_view institution, Date day, int transaction) {
  Movement movement;
  // The zeros go in first because they cover the whole key. Filled later, they would wipe out any
  // part of the key already set.
  movement.fill(Movement::key, '0');
  movement.set(Movement::institution_code, institution);
  movement.set(Movement::date, day);
  movement.set(Movement::transaction_number, digits(transaction, 6));
  return movement;
}

}  // namespace

LoanMovementRecord loan_payment(const LoanRecord& loan, Date day, Money amount, int transaction) {
  auto movement =
      movement_on<LoanMovementRecord>(loan[LoanRecord::institution_code], day, transaction);
  movement.set(LoanMovementRecord::loan_key, loan.loan_key());
  movement.set(LoanMovementRecord::module_code, kLoansModule);
  movement.set(LoanMovementRecord::movement_class, "12");
  movement.set(LoanMovementRecord::operation_type_code, kLoanPayment);
  movement.set(LoanMovementRecord::office_code, loan[LoanRecord::office_code]);
  movement.set(LoanMovementRecord::state, LoanMovementRecord::kInForce);
  movement.set(LoanMovementRecord::amounts, MovementAmounts::only(amount));
  movement.set(LoanMovementRecord::operation_class, kInCash);
  return movement;
}

SavingsMovementRecord deposit(const SavingsAccountRecord& account, Date day, Money amount,
                              int transaction) {
  auto movement = movement_on<SavingsMovementRecord>(
      account[SavingsAccountRecord::institution_code], day, transaction);
  movement.set(SavingsMovementRecord::account_number,
               account[SavingsAccountRecord::account_number]);
  // The sequence repeats the transaction number, so two deposits into one account on the same day
  // differ here as well.
  movement.set(SavingsMovementRecord::sequence, transaction);
  movement.set(SavingsMovementRecord::office_code, account[SavingsAccountRecord::office_code]);
  movement.set(SavingsMovementRecord::movement_code, "01");
  movement.set(SavingsMovementRecord::operation_class, kInCash);
  // The operation type gets a zero in front, here and for contributions and counter payments. A
  // loan payment stores the type as it is.
  movement.set(SavingsMovementRecord::operation_code, concat('0', kSavingsDeposit));
  movement.set(SavingsMovementRecord::amount, amount);
  movement.set(SavingsMovementRecord::state, SavingsMovementRecord::kInForce);
  return movement;
}

ContributionMovementRecord contribution(const CustomerRecord& member, Date day, Money amount,
                                        int transaction) {
  auto movement = movement_on<ContributionMovementRecord>(member[CustomerRecord::institution_code],
                                                          day, transaction);
  // The customer's code alone says whose contribution this is, so no contribution record is needed
  // to build it.
  movement.set(ContributionMovementRecord::customer_code, member[CustomerRecord::customer_code]);
  movement.set(ContributionMovementRecord::movement_code, ContributionMovementRecord::kPayment);
  movement.set(ContributionMovementRecord::operation_code, concat('0', kContributionPayment));
  movement.set(ContributionMovementRecord::office_code, member[CustomerRecord::office_code]);
  movement.set(ContributionMovementRecord::amount, amount);
  movement.set(ContributionMovementRecord::operation_class, kInCash);
  return movement;
}

ExchangeMovementRecord currency_purchase(const CustomerRecord& buyer, Date day, Money amount,
                                         int transaction) {
  auto movement = movement_on<ExchangeMovementRecord>(buyer[CustomerRecord::institution_code], day,
                                                      transaction);
  // The transaction number is split over two fields: 12,345 gives series 345 and operation number
  // "0012". The series starts again after 999, so both are needed to tell movements apart.
  movement.set(ExchangeMovementRecord::series, transaction % 1000);
  movement.set(ExchangeMovementRecord::movement_code, "01");
  movement.set(ExchangeMovementRecord::operation_number, digits(transaction / 1000, 4));
  movement.set(ExchangeMovementRecord::amount, amount);
  // This layout holds the type and the number as two fields, unlike the remittance, which takes
  // the document whole.
  movement.set(ExchangeMovementRecord::document_type,
               buyer[CustomerRecord::first_document][IdentityDocument::type]);
  movement.set(ExchangeMovementRecord::document_number,
               buyer[CustomerRecord::first_document][IdentityDocument::number]);
  movement.set(ExchangeMovementRecord::operation_class, kInCash);
  movement.set(ExchangeMovementRecord::state, '1');
  return movement;
}

OperationMovementRecord counter_payment(const CustomerRecord& payer, Date day, Money amount,
                                        int transaction) {
  auto movement = movement_on<OperationMovementRecord>(payer[CustomerRecord::institution_code], day,
                                                       transaction);
  // The second document is taken here, while the exchange and the remittance carry the first one.
  movement.set(OperationMovementRecord::document, payer[CustomerRecord::second_document]);
  movement.set(OperationMovementRecord::movement_code, "90");
  movement.set(OperationMovementRecord::operation_code, concat('0', kCounterPayment));
  movement.set(OperationMovementRecord::amount, amount);
  return movement;
}

RemittanceMovementRecord remittance(const CustomerRecord& sender, Date day, Money amount,
                                    int transaction) {
  auto movement = movement_on<RemittanceMovementRecord>(sender[CustomerRecord::institution_code],
                                                        day, transaction);
  movement.set(RemittanceMovementRecord::office_code, sender[CustomerRecord::office_code]);
  // The last six digits hold the transaction, so number 5 ends in 000005, and the result stays
  // unique while transaction numbers are below 1,000,000. The product is taken in 64 bits because
  // a day number above 2,147 would already overflow a 32-bit int.
  movement.set(RemittanceMovementRecord::remittance_number,
               int64_t{day.number()} * 1'000'000 + transaction);
  movement.set(RemittanceMovementRecord::document, sender[CustomerRecord::first_document]);
  movement.set(RemittanceMovementRecord::amount, amount);
  movement.set(RemittanceMovementRecord::state, '1');
  return movement;
}

}  // namespace vermalia::builders
