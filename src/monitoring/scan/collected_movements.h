// The work files: movements go in by date, and come out customer by customer.
#pragma once

#include <list>
#include <vector>

#include "frame/context.h"
#include "frame/local_file.h"
#include "monitoring/scan/collected_movement.h"

namespace vermalia::scan {

// Each batch of movements is sorted in memory and written to a file of its own, and the files are
// read back side by side. So memory stays flat, and every movement is written and read once, in
// sequence. The files go with this object.
class CollectedMovements {
 public:
  static constexpr size_t kUsualBatchSize = 128 << 10;

  explicit CollectedMovements(const Context& context, size_t batch_size = kUsualBatchSize);

  Result<> add(const CollectedMovement& movement);
  // Ends the adding.
  Result<> rewind();
  // The movements of the owner with the next higher document, in the order in which they were
  // added. None after the last owner.
  Result<std::vector<CollectedMovement>> of_next_owner();

 private:
  struct BatchFile {
    BatchFile(const RunUnit& unit, std::string path);

    Result<> advance();

    WorkFile file;
    CollectedMovement next;
    bool has_next = false;
  };

  Result<> write_batch();

  Context context_;
  size_t batch_size_;
  std::vector<CollectedMovement> batch_;
  std::list<BatchFile> files_;
};

}  // namespace vermalia::scan
