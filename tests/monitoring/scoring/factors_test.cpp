// The ranges of `scoring_parameters` are worth 10, 20 and so on. They are 10 years wide for the
// age, 1,000.00 for contributions, 10,000.00 for savings, 25,000.00 for loans and one for their
// number.
#include "monitoring/scoring/scoring_fixture.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using Account = SavingsAccountRecord;
using Payment = LoanMovementRecord;
using Deposit = SavingsMovementRecord;

// Seven days before the 20th of March 2026, the day against which the ages and the one-year limits
// below are worked out.
constexpr Date kLastWeek(20260313);

CustomerMarksRecord marks_of(const CustomerRecord& customer, char first, char second) {
  return with(with(about<CustomerMarksRecord>(customer), CustomerMarksRecord::first_mark, first),
              CustomerMarksRecord::second_mark, second);
}

CustomerPersonalDataRecord personal_data_of(const CustomerRecord& customer,
                                            std::string_view country) {
  return with(about<CustomerPersonalDataRecord>(customer), CustomerPersonalDataRecord::country_code,
              country);
}

ListedPersonRecord listing_of(const IdentityDocument& document) {
  return with(of_institution<ListedPersonRecord>(), ListedPersonRecord::document, document);
}

// The class decides which factor a payment can reach: the cases below find class 05 in factor 13,
// and classes 01, 03 and 12 in factor 14. The form gives the text and the points shown there.
Payment paid(const LoanRecord& loan, std::string_view its_class, char form, int64_t amount,
             Date day = kLastWeek) {
  const Payment payment = loan_payment(loan, day, units(amount));
  return with(with(payment, Payment::movement_class, its_class), Payment::operation_class, form);
}

Deposit saved(const Account& account, char form, int64_t amount, Date day = kLastWeek) {
  return with(deposit(account, day, units(amount)), Deposit::operation_class, form);
}

// The three scores differ so that the result shows which one was used: 22 for a tax card with a
// number, 33 for one without, and the plain 11 for neither. The x's fill the whole description, so
// a remark has to displace some of them.
ClassificationRecord class_by_tax_number() {
  auto entry = of_institution<ClassificationRecord>();
  entry.set(ClassificationRecord::classification_code, "0002");
  entry.fill(ClassificationRecord::description, 'x');
  entry.set(ClassificationRecord::score, 11);
  entry.set(ClassificationRecord::tax_switch, 'S');
  entry.set(ClassificationRecord::score_with_tax_number, 22);
  entry.set(ClassificationRecord::score_without_tax_number, 33);
  return entry;
}

// Each test runs once for the program that scores the institution and once for the one that scores
// a given customer, with the same results expected. Where the two differ, the case belongs in
// TheTwoScorers.
class Factors : public ::testing::TestWithParam<const char*>, protected ScoringDesk {
 protected:
  CustomerRecord next_customer() { return customer(++customers_); }

  Ovrma29Record score(const CustomerRecord& newcomer) {
    add(newcomer);
    return rescore(newcomer);
  }
  Ovrma29Record rescore(const CustomerRecord& customer) {
    run(GetParam(), customer);
    EXPECT_EQ(error_flag(), '0');
    return score_of(customer);
  }

  // Something for every factor to find.
  CustomerRecord customer_with_everything() {
    const CustomerRecord ana = next_customer();
    const LoanRecord loan = loan_of(ana);
    add(ana, marks_of(ana, 'D', 'N'), personal_data_of(ana, "0002"),
        listing_of(ana[CustomerRecord::first_document]), contributions_of(ana, cents(123456)),
        account_of(ana), loan, loan_of(ana, 2), paid(loan, "05", kByTransfer, 9000),
        paid(loan, "12", kInCash, 700));
    return ana;
  }

 private:
  int customers_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Scoring, Factors, ::testing::Values("OVRMR08A", "OVRMR08AI"));

TEST_P(Factors, StoresEveryByteOfANewScore) {
  user.common().set(CommonArea::user_id, 12345678);
  user.common().set(CommonArea::station_id, 42);
  installation.now.date = Date(20260321);
  // The binary fields are packed decimals, two digits to a byte with the sign last: 01 23 45 6C is
  // 1,234.56 in cents. The s suffix is needed because a plain literal would end at its first zero
  // byte. The tail holds user 12345678, station 42, the time 10:30:45 and the date 20260321.
  EXPECT_EQ(rescore(customer_with_everything()).text(),
            concat("000100000001NN", std::string(48, '0'),                //
                   "PERSONA NATURAL000010", "045000050",                  //
                   padded("SI", 15), "000080", padded("", 15), "000100",  //
                   padded("BOREALIA", 30), "000100",                      //
                   padded("VILLA SERENA", 40), "000015",                  //
                   padded("NO", 15), "000005",                            //
                   padded("TRABAJADOR INDEPENDIENTE", 80), "000025",      //
                   "\x00\x00\x00\x00\x01\x23\x45\x6C"s, "000020",         //
                   "\x00\x00\x00\x00\x03\x00\x00\x0C"s, "000010",         //
                   "\x00\x00\x00\x00\x40\x00\x00\x0C"s, "000020",         //
                   "\x00\x00\x00\x00\x00\x00\x2F"s, "000020",             //
                   "Transferencia  000020", "Efectivo       000040",      //
                   padded("AGENCIA 001", 30), "000020",                   //
                   "\x01\x23\x45\x67\x8F\x00\x00\x00\x04\x2F"s, "1",      //
                   "\x01\x03\x04\x50\x0F\x02\x02\x60\x32\x1F"s));
}

TEST_P(Factors, ScoresACustomerOfWhomNothingIsKnownWithoutTheTextsOfTheOneBefore) {
  // The full customer goes first in the same session, so any text or amount left over from that
  // run would show up in the stranger's record. The stranger's type code still yields 30 points
  // with a blank text.
  rescore(customer_with_everything());
  CustomerRecord stranger = next_customer();
  stranger.set(CustomerRecord::type_code, "00099");
  stranger.fill(CustomerRecord::locality, '7');
  stranger.set(CustomerRecord::classification_code, "0099");
  stranger.set(CustomerRecord::office_code, "099");
  stranger.set(CustomerRecord::condition_code, "02");
  const Ovrma29Record stored = score(stranger);

  std::vector<std::string> factors;
  for (int number = 1; number <= 15; ++number) factors.push_back(factor(stored, number));
  EXPECT_THAT(factors, ElementsAre(" 000030", "045 000050", "NO 000005", " 000000", " 000000",
                                   " 000000", "NO 000005", " 000000", "0 000010", "0 000010",
                                   "0 000010", "0 000010", " 000000", " 000000", " 000000"));
}

TEST_P(Factors, CountsWholeYearsAndAHundredForAnImpossibleBirth) {
  // On the 20th of March 2026 a birth on 19850320 makes 41 years and one a day later 40, the upper
  // bound of its range. A future, impossible or blank date counts as 100. 10000101 makes 1026
  // years, shown as 026 but without the 30 points of an age of 26, so the points go by the full
  // number.
  const std::pair<const char*, const char*> cases[] = {
      {"19850320", "041 000050"}, {"19850321", "040 000040"}, {"19850401", "040 000040"},
      {"19850228", "041 000050"}, {"20260320", "000 000010"}, {"20260321", "100 000100"},
      {"20010229", "100 000100"}, {"        ", "100 000100"}, {"19250101", "101 000000"},
      {"10000101", "026 000000"}};
  for (const auto& [birth, expected] : cases) {
    CustomerRecord born = next_customer();
    born.set_text(CustomerRecord::birth_date, birth);
    EXPECT_EQ(factor(score(born), 2), expected) << birth;
  }
}

TEST_P(Factors, TakesTheFirstRangeThatAppliesBoundsIncluded) {
  Ovrma27Record parameters = scoring_parameters();
  // The tenth range is turned round, from 30,000.00 to 20,000.00. No amount lies between such
  // bounds, yet each bound matches by itself: 2000000 and 3000000 cents earn 100 points, 2500000
  // earns none. 900001 is past the ninth range and finds nothing after it.
  AmountRangeRow& reversed =
      parameters.group(Ovrma27Record::factor_9_range_table).group(AmountRangeTable::rows[9]);
  reversed.set(AmountRangeRow::from, units(30'000));
  reversed.set(AmountRangeRow::to, units(20'000));
  replace(parameters);

  const std::pair<int64_t, const char*> cases[] = {
      {-1, "000000"},      {0, "000010"},       {100000, "000010"},
      {100001, "000020"},  {900000, "000090"},  {900001, "000000"},
      {2000000, "000100"}, {2500000, "000000"}, {3000000, "000100"}};
  for (const auto& [amount, points] : cases) {
    const CustomerRecord member = next_customer();
    add(contributions_of(member, cents(amount)));
    EXPECT_EQ(factor(score(member), 9), concat(std::to_string(amount), ' ', points));
  }
}

TEST_P(Factors, ReadsTheMarksAndTheCondition) {
  const CustomerRecord marked = with(next_customer(), CustomerRecord::condition_code, "0201");
  const CustomerRecord other = next_customer();
  add(marks_of(marked, 'I', 'S'), marks_of(other, 'S', 'D'));
  const Ovrma29Record stored = score(marked);
  EXPECT_EQ(factor(stored, 1), "PERSONA NATURAL 000010");
  EXPECT_EQ(factor(stored, 3), "SI 000080");
  EXPECT_EQ(factor(stored, 7), "SI 000060");
  EXPECT_EQ(factor(score(other), 3), "NO 000005");
  EXPECT_EQ(factor(score_of(other), 7), "NO 000005");
}

TEST_P(Factors, FindsAListedPersonByEitherDocumentThatHasAType) {
  Ovrma27Record parameters = scoring_parameters();
  // The answer no is worth 7 here, so that it can be told from a factor that stayed at zero. A
  // listed document with a blank type must give the same 7.
  parameters.group(Ovrma27Record::factor_4_points).set(AnswerPoints::no, 7);
  replace(parameters);
  const CustomerRecord by_second = next_customer();
  const CustomerRecord without_types =
      with(with(next_customer(), CustomerRecord::first_document, identity_document("", "5")),
           CustomerRecord::second_document, identity_document("", "6"));
  add(listing_of(by_second[CustomerRecord::second_document]),
      listing_of(without_types[CustomerRecord::first_document]),
      listing_of(without_types[CustomerRecord::second_document]));
  EXPECT_EQ(factor(score(by_second), 4), " 000100");
  EXPECT_EQ(factor(score(without_types), 4), " 000007");
  EXPECT_EQ(factor(score(next_customer()), 4), " 000007");
}

TEST_P(Factors, GoesByTheLocationLevelAndTheSwitches) {
  const CustomerRecord ana = with(next_customer(), CustomerRecord::locality, "0020000300070009");
  add(ana, personal_data_of(ana, "0002"), location("0020000000000000", "REGION"),
      location("0020000300000000", "PROVINCIA"), location("0020000300070000", "DISTRITO"));
  const std::pair<char, const char*> cases[] = {{'D', "REGION 000015"},
                                                {'P', "PROVINCIA 000015"},
                                                {'I', "DISTRITO 000015"},
                                                {' ', " 000000"}};
  for (const auto& [level, expected] : cases) {
    replace(with(scoring_parameters(), Ovrma27Record::location_level, level));
    EXPECT_EQ(factor(rescore(ana), 6), expected);
  }

  replace(with(scoring_parameters(), Ovrma27Record::factor_5_switch, 'N'));
  EXPECT_EQ(factor(rescore(ana), 5), " 000000");
  EXPECT_EQ(factor(score_of(ana), 8), "TRABAJADOR INDEPENDIENTE 000025");
  replace(with(scoring_parameters(), Ovrma27Record::factor_8_switch, 'N'));
  EXPECT_EQ(factor(rescore(ana), 5), "BOREALIA 000100");
  EXPECT_EQ(factor(score_of(ana), 8), " 000000");
}

TEST_P(Factors, AddsTheLocalSavingsUnderBothDocumentsOnce) {
  const CustomerRecord ana = next_customer();
  const Account foreign = with(account_of(ana, 2), Account::currency_code, kForeignCurrency);
  const Account by_tax_card =
      with(with(account_of(ana, 3), Account::holder_document, ana[CustomerRecord::second_document]),
           Account::balance, cents(700001));
  CustomerRecord twice = next_customer();
  twice.set(CustomerRecord::second_document, twice[CustomerRecord::first_document]);
  add(account_of(ana), foreign, by_tax_card, saved(foreign, kByTransfer, 10), account_of(twice));

  // 3,000.00 under the first document and 7,000.01 under the second make 1000001 cents, one cent
  // into the second range. The foreign account stays out of the sum, but its deposit still fills
  // factor 14. The same document twice gives 3,000.00, not 6,000.00.
  EXPECT_EQ(factor(score(ana), 10), "1000001 000020");
  EXPECT_EQ(factor(score_of(ana), 14), "Transferencia 000015");
  EXPECT_EQ(factor(score(twice), 10), "300000 000010");
}

TEST_P(Factors, ScoresATotalWithTooManyDigitsAsTheLargestAmount) {
  const Money largest = cents(Money::kLargestCents);
  Ovrma27Record parameters = scoring_parameters();
  parameters.group(Ovrma27Record::factor_10_range_table)
      .group(AmountRangeTable::rows[9])
      .set(AmountRangeRow::to, largest);
  replace(parameters);
  const CustomerRecord ana = next_customer();
  // Fifteen nines of cents plus another 3,000.00 need a sixteenth digit. Losing that digit would
  // leave 299999 cents and 10 points; the total has to stop at the fifteen nines, which the
  // stretched last range covers.
  add(account_of(ana), with(account_of(ana, 2), Account::balance, largest));
  EXPECT_EQ(factor(score(ana), 10), "999999999999999 000100");
}

TEST_P(Factors, ReadsTheAlternateTablesForOneMenuOption) {
  const CustomerRecord ana = customer_with_everything();
  store_in(user.context(), kAlternateContributions, contributions_of(ana, units(1)));
  store_in(user.context(), kAlternateSavingsAccounts,
           with(account_of(ana), Account::balance, units(2)));
  user.common().set(CommonArea::option_id, "FYeDT131");
  EXPECT_EQ(factor(rescore(ana), 9), "100 000010");
  EXPECT_EQ(factor(score_of(ana), 10), "200 000010");
}

TEST_P(Factors, GoesByTheLargestMovementsOfTheLastYear) {
  using Loan = const LoanRecord&;
  using Savings = const Account&;
  struct Case {
    const char* name;
    std::function<void(Loan first, Loan second, Savings account)> moves;
    const char* expected;  // factors 13 and 14
  };
  const Case cases[] = {
      {"each class has its own",
       [&](Loan first, Loan second, Savings) {
         // The 700 of the second loan beats the 500 of the first in factor 13. The 10 of class 03
         // still wins factor 14, because the two groups of classes do not compete.
         add(paid(first, "05", kByTransfer, 500), paid(second, "05", kInCash, 700),
             paid(first, "03", kByTransfer, 10));
       },
       "Efectivo 000050, Transferencia 000015"},
      {"of equals the first loan's, and savings before loans",
       [&](Loan first, Loan second, Savings account) {
         // All four amounts are 300. The second loan's payment is stored first, so the first loan
         // wins by the order of the loans and not of storing; in factor 14 the deposit beats the
         // equal loan payment.
         add(paid(second, "05", kInCash, 300), paid(first, "05", kByTransfer, 300),
             paid(first, "12", kByTransfer, 300), saved(account, kInCash, 300));
       },
       "Transferencia 000020, Efectivo 000040"},
      {"void, of class 13, or of nothing",
       [&](Loan first, Loan, Savings account) {
         // State 2 voids a loan movement and state 0 a savings movement, so both factors stay
         // empty although 900 would win anywhere.
         add(with(paid(first, "12", kInCash, 900), Payment::state, '2'),
             paid(first, "13", kInCash, 900), paid(first, "05", kInCash, 0),
             with(saved(account, kInCash, 900), Deposit::state, '0'));
       },
       " 000000,  000000"},
      {"loans from a year ago on",
       [&](Loan first, Loan, Savings) {
         // Counted back from 20260320, the 900 of 20250319 is a day too old and the 1 of 20250320
         // still counts. A date in the future counts as well.
         add(paid(first, "05", kByTransfer, 900, Date(20250319)),
             paid(first, "05", kInCash, 1, Date(20250320)),
             paid(first, "12", kByTransfer, 1, Date(20270101)));
       },
       "Efectivo 000050, Transferencia 000015"},
      {"savings from a year ago on",
       [&](Loan, Loan, Savings account) {
         add(saved(account, kByTransfer, 900, Date(20250319)),
             saved(account, kInCash, 1, Date(20250320)));
       },
       " 000000, Efectivo 000040"},
      {"a total beyond fifteen digits is the largest amount, like the one before",
       [&](Loan first, Loan, Savings) {
         // The transfer holds fifteen nines of cents and the later cash payment one cent more.
         // Capped, the two are equal and the earlier keeps its place; uncapped, the cash payment
         // would win with 000040.
         MovementAmounts largest = MovementAmounts::only(cents(Money::kLargestCents));
         add(with(paid(first, "01", kByTransfer, 0), Payment::amounts, largest));
         largest.set(MovementAmounts::amounts[1], cents(1));
         add(with(paid(first, "01", kInCash, 0, Date(20260314)), Payment::amounts, largest));
       },
       " 000000, Transferencia 000015"},
      {"the largest is paid in some other form",
       [&](Loan first, Loan, Savings account) {
         // Form 4 has no text or points here, but its 101 still beats the 100 in cash, and the
         // runner-up is not used instead.
         add(saved(account, kInCash, 100), paid(first, "12", '4', 101));
       },
       " 000000,  000000"}};

  // All are stored first, so that each customer's movements lie between those of others.
  std::vector<CustomerRecord> customers;
  for (const Case& next : cases) {
    // The reference is good only until the next emplace_back, which may move the whole vector, so
    // it is used up within this turn of the loop.
    const CustomerRecord& ana = customers.emplace_back(next_customer());
    add(ana, loan_of(ana), loan_of(ana, 2), account_of(ana));
    next.moves(loan_of(ana), loan_of(ana, 2), account_of(ana));
  }
  for (size_t i = 0; i < customers.size(); ++i) {
    const Ovrma29Record stored = rescore(customers[i]);
    EXPECT_EQ(concat(factor(stored, 13), ", ", factor(stored, 14)), cases[i].expected)
        << cases[i].name;
  }
}

TEST_P(Factors, WeighsEachFactorAndNeverWrapsAround) {
  Ovrma27Record parameters = scoring_parameters();
  // A weight multiplies the points of its factor: 80 times 2 gives 160 and 100 times 9999 gives
  // 999900. A weight of 0 acts like 1, so the first factor keeps its 10 points.
  const int weights[] = {0, 1, 2, 9999, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 9999};
  for (size_t i = 0; i < kFactorCount; ++i) {
    parameters.set(Ovrma27Record::factor_weights[i], weights[i]);
  }
  replace(parameters);
  // 101 times 9999 is 1009899, one digit more than the six of the field, so the result must stop
  // at 999999 rather than become 009899.
  replace(with(office(kHomeOffice), OfficeRecord::score, 101));

  const Ovrma29Record stored = rescore(customer_with_everything());
  std::vector<int64_t> points;
  for (const auto field : Ovrma29Record::factor_points) points.push_back(stored[field]);
  EXPECT_THAT(points, ElementsAre(10, 50, 160, 999900, 300, 60, 25, 150, 140, 80, 180, 200, 220,
                                  480, 999999));
}

TEST_P(Factors, LosesOnlyOneFactorToTheseFailedReads) {
  struct Case {
    const char* table;
    Operation operation;
    int factor;
    const char* left;
    Status status = Status::io_error;
  };
  // A failed read is not the same as nothing found: contributions and loan amounts lose their
  // points, where a true zero scores 10. Savings differ, as a failed first read scores the zero
  // total and a failed later one the 3,000.00 gathered so far.
  const Case cases[] = {{"Opsaa563", Operation::get_equal, 4, " 000000"},
                        {"OWAZA02", Operation::get_equal, 9, "0 000000"},
                        {"OBINA02", Operation::get_greater_or_equal, 10, "0 000010"},
                        {"OBINA02", Operation::get_next, 10, "300000 000010"},
                        {"OPSAA38", Operation::get_next, 11, "0 000000"},
                        {"OPSAA38", Operation::get_next, 11, "0 000000", Status::not_open},
                        {"OPSAA58", Operation::get_next, 14, " 000000"}};
  const CustomerRecord ana = customer_with_everything();
  const Ovrma29Record whole = rescore(ana);
  for (const Case& next : cases) {
    user.watch().answer_table(next.table, next.operation, next.status);
    const Ovrma29Record stored = rescore(ana);
    for (int number = 1; number <= 15; ++number) {
      EXPECT_EQ(factor(stored, number), number == next.factor ? next.left : factor(whole, number))
          << next.table << ", factor " << number;
    }
  }

  // When a search in the loan table fails instead of a step to the next loan, the number of loans
  // shows 0 without points, though a customer who has no loans scores 10.
  user.watch().answer_table("OPSAA38", Operation::get_greater_or_equal, Status::io_error, 2);
  EXPECT_EQ(factor(rescore(ana), 12), "0 000000");
}

TEST(TheTwoScorers, DifferInTheTaxRemarkTheLoansCountedAndTheSixteenthAmount) {
  ScoringDesk desk;
  const CustomerRecord ana = with(customer(1), CustomerRecord::classification_code, "0002");
  // The foreign loan counts only in OVRMR08A's number of loans, 2 against 1; both leave its amount
  // out, so factor 11 is 20,000.00 in either. The settled loan counts for neither, and the 900
  // paid on each of these two must not win factor 13.
  const LoanRecord foreign = with(loan_of(ana, 1), LoanRecord::currency_code, kForeignCurrency);
  const LoanRecord local = loan_of(ana, 2);
  const LoanRecord settled = with(loan_of(ana, 3), LoanRecord::qualifier, LoanRecord::kSettled);
  Payment spread = paid(local, "12", kByTransfer, 50, Date(20260314));
  // 50 plus 51 makes 101, one more than the 100 in cash, but only if the sixteenth amount is
  // added. OVRMR08AI adds it and finds the transfer; OVRMR08A sees 50 and finds the cash. Both add
  // the fifteenth amount below.
  spread.group(Payment::amounts).set(MovementAmounts::amounts[15], units(51));
  Payment fifteenth = paid(local, "05", kByTransfer, 50, Date(20260314));
  fifteenth.group(Payment::amounts).set(MovementAmounts::amounts[14], units(51));
  desk.add(class_by_tax_number(), ana, foreign, local, settled, loan_of(customer(2)), spread,
           fifteenth, paid(local, "12", kInCash, 100), paid(local, "05", kInCash, 100),
           paid(foreign, "05", kInCash, 900), paid(settled, "05", kInCash, 900));

  desk.run("OVRMR08A");
  const Ovrma29Record of_all = desk.score_of(ana);
  desk.run("OVRMR08AI", ana);
  const Ovrma29Record of_one = desk.score_of(ana);

  std::vector<std::string> differences;
  for (int number = 1; number <= 15; ++number) {
    if (factor(of_all, number) == factor(of_one, number)) continue;
    differences.push_back(concat(factor(of_all, number), " | ", factor(of_one, number)));
  }
  // The remark takes 13 of the 80 characters, so OVRMR08A keeps 67 x's in front of it, while
  // OVRMR08AI leaves all 80 alone. The 22 points are the same.
  EXPECT_THAT(differences,
              ElementsAre(concat(std::string(67, 'x'), " <Br/>Con RUC 000022 | ",
                                 std::string(80, 'x'), " 000022"),
                          "2 000020 | 1 000010", "Efectivo 000040 | Transferencia 000015"));
  EXPECT_EQ(factor(of_all, 11), "2000000 000010");
  EXPECT_EQ(factor(of_all, 13), "Transferencia 000020");

  const CustomerRecord untaxed =
      with(ana, CustomerRecord::second_document, identity_document(kTaxCard, ""));
  desk.replace(untaxed);
  desk.run("OVRMR08A");
  EXPECT_EQ(factor(desk.score_of(ana), 8), concat(std::string(67, 'x'), " <Br/>Sin RUC 000033"));
  desk.run("OVRMR08AI", untaxed);
  EXPECT_EQ(factor(desk.score_of(ana), 8), concat(std::string(80, 'x'), " 000033"));
}

TEST(ACustomerOfAnotherInstitution, IsScoredWithTheContributionsButWithoutTheLoans) {
  ScoringDesk desk;
  const CustomerRecord visitor = with(customer(1), CustomerRecord::institution_code, "0002");
  const std::string_view key = visitor[CustomerRecord::customer_key];
  // Both records are put under the visitor's own key, yet only the contributions are found, 500
  // cents for 10 points. The loans come out as zero, which is also worth 10.
  desk.add(with(contributions_of(visitor, units(5)), ContributionRecord::customer_key, key),
           with(loan_of(visitor), LoanRecord::customer_key, key));
  desk.run("OVRMR08AI", visitor);
  EXPECT_EQ(factor(desk.score_of(visitor), 9), "500 000010");
  EXPECT_EQ(factor(desk.score_of(visitor), 11), "0 000010");
  EXPECT_EQ(factor(desk.score_of(visitor), 12), "0 000010");
}

}  // namespace
}  // namespace vermalia::testing
