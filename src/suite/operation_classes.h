// The operation class of a movement, as the operations module's catalogue gives it.
#pragma once

#include "suite/loan_movement_record.h"
#include "suite/lookup.h"
#include "suite/operation_records.h"

namespace vermalia {

// Reads each operation type once, be it there or not.
class OperationClasses {
 public:
  explicit OperationClasses(const Context& context);

  // `operation_code` has six characters, of which the first does not count. Nothing when the
  // catalogue lacks it: what such a movement gets is up to the caller.
  Result<std::optional<char>> of(std::string_view institution, std::string_view operation_code);

  // Gives the movement the catalogue's class. Where there is none, it keeps its own.
  Result<> classify(LoanMovementRecord& movement);

 private:
  CachedLookup<OperationTypeRecord> types_;
};

}  // namespace vermalia
