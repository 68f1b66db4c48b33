// What the tests of every process are written with: the builders, an installation and the matchers.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/builders/builders.h"
#include "support/installation.h"

namespace vermalia::testing {

using namespace builders;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

using Texts = std::vector<std::string>;

constexpr Money kCent = cents(1);
constexpr Money kLargest = cents(Money::kLargestCents);

}  // namespace vermalia::testing
