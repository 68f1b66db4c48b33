#include "suite/participants.h"

#include <gtest/gtest.h>

#include "support/runs.h"

namespace vermalia::testing {
namespace {

TEST(Participants, InitialisesEveryByteButTheSelectionCode) {
  RegistrationRecord registration;
  registration.fill('x');
  initialise(registration, "0007");

  const std::string head = concat(blanks(207), zeros(4), blanks(80), zeros(16), blanks(10),
                                  zeros(8), blanks(20), zeros(7), blanks(87));
  const std::string tail = concat(blanks(87), zeros(11), "N", zeros(9), blanks(50), "N");
  const std::string packed_zero("\0\0\0\0\x0F", 5);
  EXPECT_EQ(registration.text(),
            concat("0007", blanks(60), zeros(33), blanks(25), zeros(3), blanks(4), zeros(2),
                   blanks(40), zeros(7), blanks(131), zeros(45), head, tail, head, tail, head,
                   blanks(100), tail, blanks(30), "N", zeros(8), " ", zeros(6), "xx", packed_zero,
                   packed_zero, "0", packed_zero));
}

TEST(Participants, ComposesTheAddressNumber) {
  // Number, block, plot and interior.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"123  B    7    4A   ", "123     - 4A        "},
      {"123  B    7         ", "123                 "},
      {"     B    7    4A   ", "B       - 7         "},
      {"     B         4A   ", "B                   "},
      {"          7         ", "        - 7         "}};
  for (const auto& [parts, expected] : cases) {
    CustomerRecord customer;
    put_text(customer.bytes().subspan(283, 20), parts);
    PersonBlock person;
    copy_identity(customer, person);
    EXPECT_EQ(person[PersonBlock::address_number], expected);
  }
}

TEST(Participants, TakesTheFirstPhoneThatTheCustomerHas) {
  CustomerRecord customer;
  PersonBlock person;
  person.set(PersonBlock::phone, "typed");
  copy_identity(customer, person);
  EXPECT_EQ(person[PersonBlock::phone], "typed     ");

  put_text(customer.bytes().subspan(510, 20), "third     fourth");
  copy_identity(customer, person);
  EXPECT_EQ(person[PersonBlock::phone], "third     ");
}

}  // namespace
}  // namespace vermalia::testing
