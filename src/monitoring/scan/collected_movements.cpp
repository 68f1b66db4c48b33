#include "monitoring/scan/collected_movements.h"

#include <random>

#include "monitoring/work_file_names.h"

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;

static_assert(Collected::owner.offset == 0, "the owner orders the movements");

// The random part keeps apart the files that one user makes in one hundredth of a second, be it in
// one scan or in two.
std::string new_path(const Context& context) {
  return work_file_path(context, concat('-', digits(std::random_device()(), 10), ".dat"));
}

}  // namespace

CollectedMovements::CollectedMovements(const Context& context, size_t batch_size)
    : sorted_(context.unit,
              {.name = "MOVTOS",
               .record_length = Collected::kSize,
               .key_length = Collected::owner.kWidth,
               .batch_size = batch_size},
              [context](size_t /*number*/) { return new_path(context); }) {}

Result<std::vector<CollectedMovement>> CollectedMovements::of_next_owner() {
  std::vector<CollectedMovement> movements;
  const auto first = sorted_.next();
  if (!first) return movements;
  const std::string owner(first->substr(0, Collected::owner.kWidth));
  for (auto next = first; next && next->starts_with(owner); next = sorted_.next()) {
    movements.push_back(overlay<CollectedMovement>(*next));
    if (auto passed = sorted_.pass(); !passed) return passed.error();
  }
  return movements;
}

}  // namespace vermalia::scan
