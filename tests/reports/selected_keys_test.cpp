/*
 * Feeds keys to reports::SelectedKeys and checks that they come back in byte order, whether they
 * fit in memory or pass through work files. The helper in_order runs the whole sequence of open,
 * add and visit_in_order, and turns a failure at any step into the text "failed". The tests vary
 * how many keys may be held, look into the files themselves, and inject faults to show that a key
 * is not lost silently.
 */
#include "reports/selected_keys.h"

#include "reports_fixture.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

// The keys as they come back, each followed by "/"; "failed" after any failure.
std::string in_order(Office& office, const std::vector<std::string>& keys, size_t most_held) {
  reports::SelectedKeys selection(office.user.context().unit, R"(C:\QORT\Sistemas\Temp\keys.dat)",
                                  most_held);
  if (!selection.open()) return "failed";
  for (const std::string& key : keys) {
    if (!selection.add(key)) return "failed";
  }
  std::string ordered;
  const auto note = [&](std::string_view key) {
    // Keys come back padded with blanks, which are trimmed here so that the expected texts stay
    // short.
    ordered += concat(trim_right(key), "/");
    return Result<>();
  };
  return selection.visit_in_order(note) ? ordered : "failed";
}

// Keys of one character.
std::string in_order(Office& office, std::string_view keys, size_t most_held) {
  std::vector<std::string> each;
  for (const char key : keys) each.emplace_back(1, key);
  std::string ordered = in_order(office, each, most_held);
  // The text "failed" has no slash and so passes through unchanged.
  std::erase(ordered, '/');
  return ordered;
}

TEST(SelectedKeys, ComeBackInByteOrderHoweverManyAreHeldInMemory) {
  Office office;
  for (size_t most_held = 0; most_held <= 8; ++most_held) {
    // Seven keys against limits from 0 to 8 cover holding none, some, exactly all and more than
    // all. \xD1 must come last, which fails if bytes are compared as signed characters.
    EXPECT_EQ(in_order(office,
                       "4\xD1"
                       "27361",
                       most_held),
              "123467\xD1")
        << most_held;
    EXPECT_EQ(in_order(office, "", most_held), "") << most_held;
  }
}

// Registrations of one person and one day agree far into their keys.
TEST(SelectedKeys, AreToldApartByTheirLastCharacter) {
  Office office;
  // With five more digits each key is 97 characters long, the full width in the work files, and
  // 08000 and 08001 differ in the very last one.
  const std::string person(92, '1');
  for (size_t most_held = 0; most_held <= 3; ++most_held) {
    EXPECT_EQ(in_order(office, {person + "09000", person + "08000", person + "08001"}, most_held),
              concat(person, "08000/", person, "08001/", person, "09000/"))
        << most_held;
  }
}

// Beyond what memory holds, each batch goes to a file of its own, of keys marked "L".
TEST(SelectedKeys, ThoseBeyondMemoryGoToNumberedFiles) {
  Office office;
  reports::SelectedKeys selection(office.user.context().unit, R"(C:\QORT\Sistemas\Temp\keys.dat)",
                                  1);
  ASSERT_TRUE(selection.open());
  ASSERT_TRUE(selection.add("B"));
  ASSERT_TRUE(selection.add("A"));
  const auto file = [&](std::string_view name) {
    return contents_of(office.installation.place_of(concat(R"(C:\QORT\Sistemas\Temp\)", name)));
  };
  // With one key held at most, both batches are on disk before any visit. A record is the key
  // padded to 97 characters, then the mark.
  EXPECT_EQ(file("keys.dat"), concat("B", std::string(96, ' '), "L"));
  EXPECT_EQ(file("keys-1.dat"), concat("A", std::string(96, ' '), "L"));
}

TEST(SelectedKeysSweep, NoKeyIsLostUnnoticed) {
  Office office;
  sweep_failures([&](Fault& fault) {
    std::string ordered;
    if (!fault.strikes(office.watch, [&] { ordered = in_order(office, "4213", 2); })) return;
    EXPECT_THAT(ordered, ::testing::AnyOf("1234", "failed"));
    // A failing removal may leave its file behind; after any other fault the work folder must be
    // empty.
    if (!fault.what().starts_with("remove")) {
      EXPECT_THAT(office.installation.work_files(), ::testing::IsEmpty());
    }
  });
}

}  // namespace
}  // namespace vermalia::testing
