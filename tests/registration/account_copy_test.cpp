/*
 * Checks that the registrations set aside for an account come back in order and more than once,
 * and that a failed read can be told from the end of the copy. One helper writes the registrations
 * through write_account_copy, and the other walks an AccountCopy from read_first through read_next
 * into a list of numbers. Both use the same workstation and, but for one oddly named key, the same
 * account, so the second finds what the first wrote.
 */
#include "registration/account_copy.h"

#include <gmock/gmock.h>

#include "support/builders/builders.h"
#include "support/installation.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace builders;

class AccountCopyTest : public ::testing::Test {
 protected:
  void set_aside(std::initializer_list<int> transactions) {
    std::vector<RegistrationRecord> registrations;
    for (const int number : transactions) {
      registrations.push_back(registration({customer(7)}, Date(20260320), units(100), number));
    }
    write_account_copy(user.context(), account, registrations);
  }

  // The transaction numbers of one pass, and -1 for a failure.
  static std::vector<int64_t> pass_over(AccountCopy& copy) {
    std::vector<int64_t> numbers;
    RegistrationRecord record;
    Reply read = copy.read_first(record);
    for (; read; read = copy.read_next(record)) {
      numbers.push_back(record[RegistrationRecord::transaction_number]);
    }
    // The loop stops in the same way at the end and on a failure, and failed() tells the two
    // apart.
    if (read.failed()) numbers.push_back(-1);
    return numbers;
  }

  Installation installation;
  Workstation user{installation};
  SavingsAccountRecord account = account_of(customer(7));
  // This is built before a test writes the files, so it is the reading that has to find them.
  AccountCopy copy{user.context(), account[SavingsAccountRecord::account_key]};
};

TEST_F(AccountCopyTest, GivesTheRegistrationsInKeyOrderOnEveryPass) {
  // Written out of order, so that 1, 2, 3 can't simply be the order of writing.
  set_aside({3, 1, 2});
  EXPECT_THAT(installation.work_files(), ElementsAre("00000001000100100100000000071ovrma01.dat",
                                                     "00000001000100100100000000071ovrma01.idx"));
  EXPECT_THAT(pass_over(copy), ElementsAre(1, 2, 3));
  EXPECT_THAT(pass_over(copy), ElementsAre(1, 2, 3));
}

TEST_F(AccountCopyTest, AMissingEmptyOrUnsafelyNamedCopyHoldsNothing) {
  EXPECT_THAT(pass_over(copy), IsEmpty());
  set_aside({});
  EXPECT_THAT(pass_over(copy), IsEmpty());
  AccountCopy elsewhere(user.context(), R"(0001\..\..\0000000071)");
  EXPECT_THAT(pass_over(elsewhere), IsEmpty());
}

TEST_F(AccountCopyTest, AFailureNeverPassesForTheEnd) {
  set_aside({1, 2});
  sweep_failures([&](Fault& fault) {
    std::vector<int64_t> numbers;
    if (!fault.strikes(user.watch(), [&] { numbers = pass_over(copy); })) return;
    EXPECT_THAT(numbers, ::testing::Contains(-1));
  });
}

}  // namespace
}  // namespace vermalia::testing
