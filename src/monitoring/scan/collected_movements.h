// The work files: movements go in by date, and come out customer by customer.
#pragma once

#include <vector>

#include "frame/context.h"
#include "frame/sorted_work_files.h"
#include "monitoring/scan/collected_movement.h"

namespace vermalia::scan {

// The movements are sorted by their owners' documents in work files, so memory stays flat.
class CollectedMovements {
 public:
  static constexpr size_t kUsualBatchSize = 128 << 10;

  explicit CollectedMovements(const Context& context, size_t batch_size = kUsualBatchSize);

  Result<> add(const CollectedMovement& movement) { return sorted_.add(movement.text()); }
  // Ends the adding.
  Result<> rewind() { return sorted_.rewind(); }
  // The movements of the owner with the next higher document, in the order in which they were
  // added. None after the last owner.
  Result<std::vector<CollectedMovement>> of_next_owner();

 private:
  SortedWorkFiles sorted_;
};

}  // namespace vermalia::scan
