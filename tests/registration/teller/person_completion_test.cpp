#include "registration/teller_window.h"

namespace vermalia::testing {
namespace {

class PersonCompletionTest : public ::testing::Test {
 protected:
  // Each participant's block is filled with its number; a document is one letter, or blank.
  static R registration_of(std::string_view documents) {
    R record;
    record.fill('r');
    for (const Role role : kRoles) {
      const auto index = static_cast<size_t>(role);
      record.document(role).fill(documents[index]);
      P person;
      person.fill(static_cast<char>('1' + index));
      record.set_person(role, person);
    }
    return record;
  }

  R completed(R record, std::string_view selector) {
    EXPECT_EQ(user.call("OVRMR15", record, Chars<32>(selector)), 0);
    return record;
  }

  // Every byte of the entry differs from its neighbours.
  std::string add_to_register(char document) {
    std::string entry = concat(kInstitution, std::string(20, document));
    while (entry.size() < 645) entry += static_cast<char>('!' + entry.size() % 90);
    user.store(kPersonRegister, Chars<645>(entry));
    return entry;
  }

  Installation installation;
  Workstation user{installation};
};

TEST_F(PersonCompletionTest, TheRegisterReplacesTheWholeBlockAndNothingElse) {
  const std::string entry = add_to_register('A');
  const std::string head = concat(entry.substr(24, 345), "000", entry.substr(369, 91));
  const std::string tail = concat(entry.substr(460, 158), entry[628]);
  const R before = registration_of("AAA");
  EXPECT_EQ(completed(before, "1").text(),
            std::string(before.text()).replace(354, 598, head + tail));
  EXPECT_EQ(completed(before, "3").text(),
            std::string(before.text()).replace(1550, 439, head).replace(2089, 159, tail));
}

TEST_F(PersonCompletionTest, OtherwiseTheFirstParticipantWithTheSameDocumentIsCopied) {
  add_to_register(' ');
  const struct {
    std::string_view documents;
    std::string_view selector;
    std::string_view blocks;
  } cases[] = {{"AAA", "1", "223"}, {"ABA", "1", "323"},  {"AAA", "2", "113"}, {"ABB", "2", "133"},
               {"AAA", "3", "121"}, {"ABB", "3", "122"},  {"AAB", "3", "123"}, {"A  ", "3", "122"},
               {"AB ", "3", "123"}, {"AAA", "3x", "123"}, {"AAA", "4", "123"}};
  for (const auto& [documents, selector, blocks] : cases) {
    SCOPED_TRACE(concat(documents, " for ", selector));
    const R after = completed(registration_of(documents), selector);
    for (const Role role : kRoles) {
      EXPECT_EQ(after.person(role).text(), std::string(598, blocks[static_cast<size_t>(role)]));
    }
    EXPECT_TRUE(is_all(after[R::beneficiary_reserved], 'r'));
  }
  EXPECT_TRUE(holds(user.usage_log().back()[UsageRecord::program_tag], "Ovrmr15"));
}

}  // namespace
}  // namespace vermalia::testing
