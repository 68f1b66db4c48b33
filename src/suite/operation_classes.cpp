/*
 * Looks up a movement's operation type through one cache and copies its class into the movement,
 * keeping a failed read apart from a missing type.
 */
#include "suite/operation_classes.h"

#include "schema/suite_tables.h"

namespace vermalia {

OperationClasses::OperationClasses(const Context& context) : types_(context, kOperationTypes) {}

Result<std::optional<char>> OperationClasses::of(std::string_view institution,
                                                 std::string_view operation_code) {
  // The type code is the last five characters, so "012345" is sought as "12345". An empty code
  // makes `substr` throw.
  const Found<OperationTypeRecord> type = types_.find(institution, operation_code.substr(1));
  if (!type) return type.error();
  if (!*type) return std::optional<char>();
  return std::optional((**type)[OperationTypeRecord::operation_class]);
}

Result<> OperationClasses::classify(LoanMovementRecord& movement) {
  const auto found = of(movement[LoanMovementRecord::institution_code],
                        movement[LoanMovementRecord::operation_code]);
  if (!found) return found.error();
  if (*found) movement.set(LoanMovementRecord::operation_class, **found);
  return {};
}

}  // namespace vermalia
