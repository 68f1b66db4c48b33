#include "monitoring/profile_cascade.h"

#include <gmock/gmock.h>

#include "support/builders/builders.h"
#include "support/installation.h"

namespace vermalia::testing {
namespace {

using namespace builders;

// The first and the last place of each series hold half of it.
template <class Means>
Means means_of(int incomes, int expenses) {
  Means means;
  // Filling only the two ends shows that the whole series is read. The halves are integers, so an
  // odd amount would lose one unit.
  for (const size_t place : {0, 29}) {
    means.set(Means::incomes[place], units(incomes / 2));
    means.set(Means::expenses[place], units(expenses / 2));
  }
  return means;
}

class ProfileCascadeTest : public ::testing::Test {
 protected:
  // The customer's key is the institution followed by eight digits, such as 000100000007 for
  // customer 7.
  void evaluate(int customer_number, int number, int incomes, int expenses) {
    auto evaluation = means_of<CustomerEvaluationRecord>(incomes, expenses);
    evaluation.set(CustomerEvaluationRecord::customer_key,
                   concat("0001", digits(customer_number, 8)));
    evaluation.set(CustomerEvaluationRecord::evaluation_number, number);
    store(user.context(), evaluation);
  }
  // Needs a loan, as it reads the optional without a check; call it before loan.reset().
  void assess_loan(int incomes, int expenses) {
    auto profile = means_of<LoanProfileRecord>(incomes, expenses);
    profile.set(LoanProfileRecord::application_key, loan->application_key());
    store(user.context(), profile);
  }
  void set_product_amount(int amount) {
    LoanProductRecord product;
    product.set(LoanProductRecord::product_key, "0001010001");
    product.set(LoanProductRecord::profile_amount, units(amount));
    store(user.context(), product);
  }
  // The tail keeps several entries of one customer apart.
  void add_entry(int customer_number, char tail, int amount) {
    auto entry = profile_of(customer(customer_number), units(amount));
    entry.fill(CustomerProfileRecord::key_tail, tail);
    store_in(user.context(), kProfileEntries, entry);
  }

  // Of customer 7, in whole units.
  int64_t amount(std::string_view on, const OwnProfiles& own = kLoanMonitoringProfiles) {
    // `on` fills the switches behind the institution code, one character for each source, and a
    // blank leaves that source off. Both the switches and the cascade are built anew in each call,
    // so nothing carries over between expectations.
    InstitutionSwitchRecord switches;
    switches.set_text(concat("0001", on));
    return ProfileCascade(user.context(), switches, own).amount_of("000100000007", loan).cents() /
           100;
  }

  Installation installation;
  Workstation user{installation};
  std::optional<LoanRecord> loan = loan_of(customer(7));
};

TEST_F(ProfileCascadeTest, TheFirstSourceThatIsSwitchedOnCounts) {
  evaluate(7, 1, 9'000, 0);
  evaluate(7, 2, 1'000, 200);
  evaluate(8, 1, 7'000, 0);
  assess_loan(900, 300);
  add_entry(7, '0', 100);
  add_entry(7, '1', 300);
  add_entry(8, '0', 5'000);
  store(user.context(), profile_of(customer(7), units(-200)));
  set_product_amount(50);

  // Customer 7's later evaluation gives 1,000 - 200 = 800. With E off the loan gives 900 - 300 =
  // 600, and with B off too the two entries give 100 + 300 = 400. The scan's rules take the stored
  // profile of -200 instead. Customer 8's amounts turn up nowhere.
  EXPECT_EQ(amount("IEB"), 800);
  EXPECT_EQ(amount("I B"), 600);
  EXPECT_EQ(amount("I  "), 400);
  EXPECT_EQ(amount("I  ", kScanProfiles), -200);
  EXPECT_EQ(amount("SSS"), 0);
  // Without a loan the product's 50 is not used either.
  loan.reset();
  EXPECT_EQ(amount("  B"), 0);
}

TEST_F(ProfileCascadeTest, ASourceThatGivesZeroPassesOn) {
  evaluate(7, 1, 1'000, 1'250);
  assess_loan(300, 900);
  set_product_amount(-50);
  // Expenses exceed incomes in both the evaluation and the loan profile, so neither counts. The
  // product's -50 comes out as 50.
  EXPECT_EQ(amount("IEB"), 50);

  // The entries cancel out, 100 - 100 = 0, and the stored profile of 200 is taken, ahead of the
  // product.
  add_entry(7, '0', 100);
  add_entry(7, '1', -100);
  store(user.context(), profile_of(customer(7), units(200)));
  EXPECT_EQ(amount("IEB"), 200);
}

TEST_F(ProfileCascadeTest, TheProductStandsInForAMissingLoanProfileButNotForAnUnreadableOne) {
  // Customer 7 has no evaluation, only the neighbours 5 and 6 have; their 9,000 must not be taken.
  evaluate(5, 1, 9'000, 0);
  evaluate(6, 1, 9'000, 0);
  set_product_amount(50);
  store(user.context(), profile_of(customer(7), units(200)));
  EXPECT_EQ(amount("IEB"), 50);

  // A read error is not the same as a missing profile: the product is skipped and the customer's
  // own profile counts.
  user.watch().answer_table("OPSAA420", Operation::get_equal, Status::io_error);
  EXPECT_EQ(amount("IEB"), 200);
}

TEST_F(ProfileCascadeTest, StepsBackOnceFromAnotherCustomersEvaluation) {
  // Answers each call on this table itself. Operation 13 yields customer 8's evaluation with
  // 9,000, any other yields customer 7's with 800, so 800 can only come from a further read.
  user.watch().intercept("OKTUA147", [](Arguments arguments) {
    const bool is_last = arguments.as<OperationArgument>(1).value() == 13;
    auto& evaluation = arguments.as<CustomerEvaluationRecord>(2);
    evaluation = means_of<CustomerEvaluationRecord>(is_last ? 9'000 : 800, 0);
    evaluation.set(CustomerEvaluationRecord::customer_key,
                   is_last ? "000100000008" : "000100000007");
    arguments.as<StatusArgument>(3) = 0;
    return true;
  });
  EXPECT_EQ(amount(" E "), 800);
}

}  // namespace
}  // namespace vermalia::testing
