// A broken precondition stops the sanitize build where it is broken, and names the condition.
#include "fields/contract.h"

#include <gtest/gtest.h>

#include "fields/money.h"

namespace vermalia {
namespace {

class BrokenPrecondition : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kChecksContracts) GTEST_SKIP() << "only the sanitize build checks preconditions";
  }
};

TEST_F(BrokenPrecondition, AZeroDivisor) {
  const Money amount = Money::from_units(10);
  const int64_t divisor = 0;
  EXPECT_DEATH(amount.scaled_by(3, divisor), "money\\.h:[0-9]+: broken precondition: divisor != 0");
}

}  // namespace
}  // namespace vermalia
