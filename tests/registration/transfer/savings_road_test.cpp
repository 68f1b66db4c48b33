/*
 * Settles when a transfer takes its registrations from the account copy instead of the station
 * copy, and what is different on that road. The first test is a table of choices, with a fresh
 * Teller for each row. The others follow one deposit each: the fields it changes, the fallback to
 * the station when the copy holds nothing, the station registrations it clears, and the persons
 * and dates used for the marks.
 */
#include "registration/transfer/transfer_fixture.h"

namespace vermalia::testing {
namespace {

using SavingsRoadTest = TransferTest;

TEST(ChoiceOfRoad, TheAccountCopyStandsInOnlyForTheSavingsOperationsOfAKnownAccount) {
  constexpr int kStation = 1;
  constexpr int kAccountCopy = 2;
  // `source` is the amount expected in the registration table: 1 came from the station, 2 from the
  // account copy. The full program wants a savings operation and an account it can find; option
  // "FYeDT131" makes it look in the alternate table and no longer in the ordinary one. The reduced
  // program goes by the account class: 3 and 5 lead to the copy, 1 and 4 do not.
  const struct {
    std::string_view program;
    std::string_view type;
    char account_class;
    TableInterface kept_in;
    std::string_view option;
    int source;
  } cases[] = {{kFull, kSavingsDeposit, '1', kSavingsAccounts, "", kAccountCopy},
               {kFull, kLoanPayment, '1', kSavingsAccounts, "", kStation},
               {kFull, kSavingsDeposit, '1', kAlternateSavingsAccounts, "", kStation},
               {kFull, kSavingsDeposit, '1', kAlternateSavingsAccounts, "FYeDT131", kAccountCopy},
               {kFull, kSavingsDeposit, '1', kSavingsAccounts, "FYeDT131", kStation},
               {kReduced, kSavingsDeposit, '1', kSavingsAccounts, "", kStation},
               {kReduced, kSavingsDeposit, '4', kSavingsAccounts, "", kStation},
               {kReduced, kSavingsDeposit, '3', kSavingsAccounts, "", kAccountCopy},
               {kReduced, kSavingsDeposit, '5', kSavingsAccounts, "", kAccountCopy}};
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    Teller teller;
    teller.account.set(SavingsAccountRecord::account_number, "12304567890123456");
    teller.account.set(SavingsAccountRecord::account_class, each.account_class);
    store_in(teller.user.context(), each.kept_in, teller.account);
    teller.user.common().set(CommonArea::option_id, each.option);
    // The account's 17 digits, here split by dashes into groups of 3, 3, 3, 7 and 1. The
    // comparison has to look past the punctuation.
    teller.at_station({with(deposit(kStation), R::account_number, "123-045-678-9012345-6")});
    teller.in_account_copy({deposit(kAccountCopy)});

    // The reduced transfer takes the account from the registration alone.
    Chars<84> operation(padded(each.type, 61) +
                        (each.program == kFull ? "901234545-678-123-----6" : ""));
    teller.user.call(each.program, operation);
    EXPECT_THAT(amounts_of(teller.stored()), ElementsAre(each.source));
    // An account copy is made of two files. Both go when it was the source and both stay when it
    // was not, whereas the station copy is removed either way.
    EXPECT_EQ(teller.account_files().size(), each.source == kAccountCopy ? 0 : 2);
    EXPECT_FALSE(teller.has_station_copy());
  }
}

TEST_F(SavingsRoadTest, StampsButDoesNotTranslateOrClean) {
  // Sets up the two changes the station road would make: a translation of currency 000 to NAC, and
  // reserved zeros that it would blank in its first registration. Here neither may show, and only
  // time, transaction number and working date differ from what was entered.
  auto local = with(of_institution<CurrencyRecord>(), CurrencyRecord::currency_code, "000");
  store(user.context(), with(local, CurrencyRecord::alternate_code, "NAC"));
  R entered = with(deposit(100), R::beneficiary_reserved, std::string(100, '0'));
  at_station({deposit(1)});
  in_account_copy({entered});
  transfer_deposit();

  entered.set(R::operation_time, Time(10304500));
  entered.set(R::transaction_number, 654321);
  entered.set(R::working_date, Date(20260320));
  EXPECT_THAT(stored(), ElementsAre(entered));
  EXPECT_EQ(changes_logged("OVRMA66").size(), 3);
}

TEST_F(SavingsRoadTest, WithoutRegistrationsInTheAccountCopyTheStationsAreStored) {
  // The first deposit finds no account copy at all, the second an empty one. Both fall back to the
  // station, and the empty copy's files are removed all the same.
  at_station({deposit(100)});
  transfer_deposit();
  at_station({deposit(200)});
  in_account_copy({});
  transfer_deposit();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 200));
  EXPECT_THAT(account_files(), IsEmpty());
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(SavingsRoadTest, AnotherOperationsRegistrationsWaitAtTheStation) {
  // 2 has another module and 4 another account, so they wait. 1, 3, 5 and 6 count as this
  // operation's own and are cleared without being stored: module 0 and a blank account match as
  // well, and blanks may stand in place of the dashes.
  at_station({deposit(1), with(deposit(2), R::module_code, 4), with(deposit(3), R::module_code, 0),
              with(deposit(4), R::account_number, "001-001-000-0000007-2"),
              with(deposit(5), R::account_number, ""),
              with(deposit(6), R::account_number, "001 001 000 0000007 1")});
  in_account_copy({deposit(100)});
  transfer_deposit();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100));
  EXPECT_THAT(amounts_of(left_at_station()), ElementsAre(2, 4));
}

// The station's first registration stands for customer 5, and after it each co-holder's does.
TEST_F(SavingsRoadTest, TheMarksFollowTheStationsFirstRegistrationAndThenTheLatestCoHolder) {
  // The pass begun by 100 uses the station's registration: persons 5, 2 and 7, dated 1 March,
  // which marks 20. By the time 200 begins its pass, 100 has been made out for co-holder 8, so
  // that one uses persons 1, 2 and 8, dated 2 March, and marks 30. Neither pass has the persons 1,
  // 2 and 7 of deposit 10, which keeps its zero date.
  R of_co_holder = accumulation(deposit(30), 'N');
  cast(of_co_holder, Role::beneficiary, customer(8));
  store(user.context(), customer(8), co_holders_of(account, {customer(8)}), of_co_holder,
        accumulation(deposit(10), 'N'), accumulation(deposit(20, 5), 'N'));
  at_station({with(deposit(1, 5), R::accum_date, Date(20260301))});
  in_account_copy({accumulation(deposit(100), 'S', Date(20260302)),
                   accumulation(deposit(200), 'S', Date(20260303))});
  transfer_deposit();

  std::map<int, int> dates;
  for (const R& each : stored()) dates[amounts_of({each})[0]] = each[R::accum_date].number();
  EXPECT_EQ(dates[10], 0);
  EXPECT_EQ(dates[20], 20260301);
  EXPECT_EQ(dates[30], 20260302);
}

}  // namespace
}  // namespace vermalia::testing
