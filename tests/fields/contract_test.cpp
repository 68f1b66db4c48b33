// A broken precondition stops the sanitize build where it is broken, and names the condition.
#include "fields/contract.h"

#include <gtest/gtest.h>

#include "fields/money.h"
#include "fields/record.h"

namespace vermalia {
namespace {

struct Pair : Record<2> {
  static constexpr Text<0, 2> both{};
};

class BrokenPrecondition : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the checks nothing would stop the process, and the death tests would fail or run
    // into undefined behaviour.
    if (!kChecksContracts) GTEST_SKIP() << "only the sanitize build checks preconditions";
  }
};

TEST_F(BrokenPrecondition, AZeroDivisor) {
  const Money amount = Money::from_units(10);
  const int64_t divisor = 0;
  // The pattern is matched against the error output of the dying process, so file and condition
  // must both be named.
  EXPECT_DEATH(amount.scaled_by(3, divisor), "money\\.h:[0-9]+: broken precondition: divisor != 0");
}

TEST_F(BrokenPrecondition, FewerBytesThanTheRecordThatOverlaysThem) {
  const std::string bytes = "ab";
  // Two bytes are just enough for `Pair`; `substr(1)` leaves one and breaks the condition.
  EXPECT_EQ(overlay<Pair>(bytes)[Pair::both], "ab");
  EXPECT_DEATH(overlay<Pair>(std::string_view(bytes).substr(1)),
               "record\\.h:[0-9]+: broken precondition: bytes.size\\(\\) >= Layout::kSize");
}

}  // namespace
}  // namespace vermalia
