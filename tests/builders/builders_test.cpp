/*
 * Fills a fresh installation with generated movements and checks their amounts, counts and monthly
 * tallies against the stored records. `Generated` runs the generator as it is constructed, and the
 * tests then read whole tables back through it by record layout. Owners, loans, thresholds and
 * factors are found by lookups over the same context, so a record that cannot be reached from its
 * movement shows up here. The last test leaves the generator aside and checks under which file
 * name an account copy is written.
 */
#include "support/builders/builders.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>

#include "suite/accounts.h"
#include "suite/cash_thresholds.h"
#include "suite/customers.h"
#include "suite/loans.h"
#include "suite/operation_classes.h"
#include "support/installation.h"

namespace vermalia::testing {
namespace {

using namespace builders;

struct Generated {
  // `tally` is filled through `user`, which in turn needs `installation`. Members are initialised
  // in the order of their declaration, so these three must keep theirs.
  explicit Generated(const Plan& plan) : tally(generate(user.context(), plan)) {}

  template <class Layout>
  std::vector<Layout> all() {
    // The empty `Layout()` serves only to choose the table by its type.
    return user.records_of<Layout>(table_of(Layout()));
  }

  Installation installation;
  Workstation user{installation};
  std::vector<MonthTally> tally;
};

// The amounts of every module's movements, by the customer whom the processes would find for them.
std::map<std::string, std::vector<Money>> amounts_by_customer(Generated& made) {
  const Context context = made.user.context();
  Customers customers(context);
  Lookup<SavingsAccountRecord> accounts(context, kSavingsAccounts);
  std::map<std::string, std::vector<Money>> amounts;
  // The key is made a string of its own, so that the map does not depend on the record that the
  // lookup found.
  const auto add = [&](const Found<CustomerRecord>& owner, Money amount) {
    amounts[std::string(owner->value()[CustomerRecord::customer_code])].push_back(amount);
  };
  const auto holder_of = [&](const IdentityDocument& document) {
    return customers.by_document("0001", document);
  };
  // Loan and contribution movements carry the customer's key. The kinds further down lead to their
  // owner only through an identity document.
  for (const auto& m : made.all<LoanMovementRecord>()) {
    add(customers.by_code(m[m.customer_key]), m.total());
  }
  for (const auto& m : made.all<ContributionMovementRecord>()) {
    add(customers.by_code(m[m.customer_key]), m[m.amount]);
  }
  // A savings movement names neither customer nor document, so the account is read first and its
  // holder's document is followed.
  for (const auto& m : made.all<SavingsMovementRecord>()) {
    const auto account = accounts.find(m[m.account_key])->value();
    add(holder_of(account[account.holder_document]), m[m.amount]);
  }
  for (const auto& m : made.all<ExchangeMovementRecord>()) {
    add(holder_of(identity_document(m[m.document_type], m[m.document_number])), m[m.amount]);
  }
  for (const auto& m : made.all<OperationMovementRecord>())
    add(holder_of(m[m.document]), m[m.amount]);
  for (const auto& m : made.all<RemittanceMovementRecord>())
    add(holder_of(m[m.document]), m[m.amount]);
  return amounts;
}

// 1,000 movements over 10 customers make 100 each, and a share of 0.2 makes two customers unusual,
// here the first and the sixth. Each single movement of theirs exceeds 60,000, while all 100 of an
// ordinary customer together stay within 49,999.
TEST(Generator, OrdinaryCustomersStayBelowEveryLimitAndUnusualOnesExceedThem) {
  Generated made({.customers = 10, .movements = 1'000, .unusual_share = 0.2});
  const auto amounts = amounts_by_customer(made);
  ASSERT_EQ(amounts.size(), 10);
  for (const auto& [code, own] : amounts) {
    EXPECT_EQ(own.size(), 100);
    if (code == "00000001" || code == "00000006") {
      EXPECT_GT(std::ranges::min(own), units(60'000)) << code;
    } else {
      EXPECT_LE(std::accumulate(own.begin(), own.end(), Money()), units(49'999)) << code;
      EXPECT_LE(std::ranges::max(own), units(10'000)) << code;
    }
  }
}

// Two months that end on 31 January 2026 are December and January, in that order in the tally. 300
// movements over 20 customers are 15 each, so the two unusual customers (0.1 of 20) account for
// the 30 unusual movements.
TEST(Generator, TalliesEachMonthAndGivesTheExportsAllTheyLookUp) {
  Generated made({.customers = 20,
                  .movements = 300,
                  .registrations = 30,
                  .last_day = Date(20260131),
                  .months = 2,
                  .modules = {kLoansModule},
                  .unusual_share = 0.1});
  const Context context = made.user.context();
  Customers customers(context);
  Loans loans(context);
  CashThresholds thresholds(context);
  OperationClasses classes(context);
  Lookup<ThresholdRecord> factors(context, kRelevantThresholds);

  std::map<int, int> relevant_by_month;
  for (const auto& m : made.all<LoanMovementRecord>()) {
    EXPECT_TRUE(m.is_watched_kind());
    EXPECT_EQ(*classes.of("0001", m[m.operation_code]), '3');
    const auto loan = loans.find(m[m.loan_key])->value();
    const auto borrower = customers.by_code(m[m.customer_key])->value();
    const auto limits =
        thresholds.find({"0001", borrower[borrower.type_code], loan[loan.office_code], "001"})
            ->value();
    // The factor is that of the day before the movement, so a payment on the first of a month
    // needs one from the month before.
    const auto daily = factors.find("0001001", m[m.date].plus_days(-1)->text())->value();
    // The comparison adds 1 or 0. An amount equal to the threshold counts as relevant.
    relevant_by_month[m[m.date].month()] +=
        m.total() >= limits[limits.value_2].times(daily[daily.factor]);
  }
  ASSERT_EQ(made.tally.size(), 2);
  EXPECT_EQ(made.tally[0].unusual_loan_payments, relevant_by_month[12]);
  EXPECT_EQ(made.tally[1].unusual_loan_payments, relevant_by_month[1]);
  EXPECT_EQ(made.tally[0].unusual + made.tally[1].unusual, 30);
  EXPECT_EQ(made.tally[0].registrations, 15);
  EXPECT_EQ(made.all<RegistrationRecord>().size(), 30);
  EXPECT_THAT(made.user.watch().reports, ::testing::IsEmpty());
}

TEST(Generator, TheSeedDecidesTheMovements) {
  // Each call generates into an installation of its own, so nothing but the seed can make two
  // results differ.
  const auto movements = [](uint64_t seed) {
    return Generated({.seed = seed, .customers = 3, .movements = 60}).all<LoanMovementRecord>();
  };
  EXPECT_EQ(movements(1), movements(1));
  EXPECT_NE(movements(1), movements(2));
}

TEST(Builders, WritesTheAccountCopyWhereTheProcessesSeekIt) {
  Installation installation;
  Workstation user(installation);
  const SavingsAccountRecord account = joint_account_of(customer(7));
  const auto first =
      registration({customer(1), customer(2), customer(7)}, Date(20260310), units(9));
  // `first` is handed over second and must still be the first record read back below.
  write_account_copy(user.context(), account,
                     {registration({customer(3)}, Date(20260311), units(1)), first});

  EXPECT_EQ(account_key_of("0001", first[first.account_number]), account[account.account_key]);
  // The path is spelled out in full, so a change in how the name is composed from the account
  // fails at `open_input`.
  LocalFile copy(user.context().unit, "copy",
                 R"(C:\qort\sistemas\temp\00000001000100100100000000071Ovrma01.dat)",
                 indexed_file(2312, 97));
  RegistrationRecord read;
  ASSERT_TRUE(copy.open_input());
  ASSERT_TRUE(copy.read_next(read.bytes()));
  EXPECT_EQ(read.text(), first.text());
}

}  // namespace
}  // namespace vermalia::testing
