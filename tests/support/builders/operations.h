// The operation that the suite hands to a transfer.
#pragma once

#include "registration/transfer/caller_operation_record.h"
#include "suite/savings_records.h"

namespace vermalia::builders {

// Of one of the operation types of basics.h, and without an account.
transfer::CallerOperationRecord caller_operation(std::string_view type_code, int transaction = 1);
transfer::CallerOperationRecord deposit_into(const SavingsAccountRecord& account,
                                             int transaction = 1);

}  // namespace vermalia::builders
