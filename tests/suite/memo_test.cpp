#include "suite/memo.h"

#include <gtest/gtest.h>

namespace vermalia {
namespace {

TEST(Memo, BeyondItsCapacityItForgetsSomeKeysAndConfusesNone) {
  constexpr int kKeys = 101'000;
  Memo<6, int> memo;
  const auto reads_in_one_pass = [&] {
    int reads = 0;
    for (int key = 0; key < kKeys; ++key) {
      const auto value = memo.recall(std::to_string(key), [&] {
        ++reads;
        return Result<int>(key);
      });
      EXPECT_EQ(**value, key);
    }
    return reads;
  };
  EXPECT_EQ(reads_in_one_pass(), kKeys);
  const int second_reads = reads_in_one_pass();
  EXPECT_GE(second_reads, 1'000);
  EXPECT_LT(second_reads, kKeys / 10);
}

}  // namespace
}  // namespace vermalia
