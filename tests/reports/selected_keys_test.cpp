#include "reports/selected_keys.h"

#include "reports_fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

// Keys of one character, as they come back; "failed" after any failure.
std::string in_order(Office& office, std::string_view keys, size_t most_held) {
  reports::SelectedKeys selection(office.user.context().unit, R"(C:\QORT\Sistemas\Temp\keys.dat)",
                                  most_held);
  if (!selection.open()) return "failed";
  for (const char key : keys) {
    if (!selection.add({&key, 1})) return "failed";
  }
  std::string ordered;
  const auto note = [&](std::string_view key) {
    ordered += trim_right(key);
    return Result<>();
  };
  return selection.visit_in_order(note) ? ordered : "failed";
}

TEST(SelectedKeys, ComeBackInByteOrderHoweverManyAreHeldInMemory) {
  Office office;
  for (size_t most_held = 0; most_held <= 8; ++most_held) {
    EXPECT_EQ(in_order(office,
                       "4\xD1"
                       "27361",
                       most_held),
              "123467\xD1")
        << most_held;
  }
}

TEST(SelectedKeysSweep, NoKeyIsLostUnnoticed) {
  Office office;
  sweep_failures([&](Fault& fault) {
    std::string ordered;
    if (!fault.strikes(office.watch, [&] { ordered = in_order(office, "4213", 2); })) return;
    EXPECT_THAT(ordered, ::testing::AnyOf("1234", "failed"));
  });
}

}  // namespace
}  // namespace vermalia::testing
