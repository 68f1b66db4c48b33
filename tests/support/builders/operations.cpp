/*
 * Builds the operation record that is passed to a transfer, either with just a type and a
 * transaction number or completed from a savings account.
 */
#include "support/builders/operations.h"

#include "support/builders/basics.h"

namespace vermalia::builders {

using transfer::CallerOperationRecord;

CallerOperationRecord caller_operation(std::string_view type_code, int transaction) {
  CallerOperationRecord operation;
  operation.set(CallerOperationRecord::type_code, type_code);
  // The width is taken from the field itself, so the number still fits the layout if that width
  // changes.
  operation.set(CallerOperationRecord::transaction_number,
                digits(transaction, CallerOperationRecord::transaction_number.kWidth));
  return operation;
}

CallerOperationRecord deposit_into(const SavingsAccountRecord& account, int transaction) {
  CallerOperationRecord operation = caller_operation(kSavingsDeposit, transaction);
  operation.set(CallerOperationRecord::office_code, account[SavingsAccountRecord::office_code]);
  // The product code goes in without its first character, as "123" would become "23"; the other
  // parts are copied as they are.
  operation.set(CallerOperationRecord::product_code,
                account[SavingsAccountRecord::product_code].substr(1));
  operation.set(CallerOperationRecord::currency_code, account[SavingsAccountRecord::currency_code]);
  operation.set(CallerOperationRecord::serial_number, account[SavingsAccountRecord::serial_number]);
  operation.set(CallerOperationRecord::check_digit, account[SavingsAccountRecord::check_digit]);
  return operation;
}

}  // namespace vermalia::builders
