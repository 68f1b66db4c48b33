#include "support/builders/operations.h"

#include "support/builders/basics.h"

namespace vermalia::builders {

using transfer::CallerOperationRecord;

CallerOperationRecord caller_operation(std::string_view type_code, int transaction) {
  using O = CallerOperationRecord;
  O operation;
  operation.set(O::type_code, type_code);
  operation.set(O::transaction_number, digits(transaction, O::transaction_number.kWidth));
  return operation;
}

CallerOperationRecord deposit_into(const SavingsAccountRecord& account, int transaction) {
  using A = SavingsAccountRecord;
  using O = CallerOperationRecord;
  O operation = caller_operation(kSavingsDeposit, transaction);
  operation.set(O::office_code, account[A::office_code]);
  operation.set(O::product_code, account[A::product_code].substr(1));
  operation.set(O::currency_code, account[A::currency_code]);
  operation.set(O::serial_number, account[A::serial_number]);
  operation.set(O::check_digit, account[A::check_digit]);
  return operation;
}

}  // namespace vermalia::builders
