// `scoring_parameters` gives 100, 200 and 300 to the first three scores, and 400, 500 and 600 to
// the fifth, the sixth and the seventh. Every locality of the catalogue has the code "0002".
#include "monitoring/scoring/scoring_fixture.h"

namespace vermalia::testing {
namespace {

using Application = LoanApplicationRecord;

// The eight older scores fill bytes 14 to 61 of the record, six digits each, behind a key of 12
// and two flags; the factors begin at byte 62. The helpers find customers by number.
class OlderScores : public ::testing::Test, protected ScoringDesk {
 protected:
  // The eight scores, as numbers.
  std::vector<int64_t> older_scores_of(int number) {
    const Ovrma29Record score = score_of(customer(number));
    std::vector<int64_t> scores;
    for (size_t at = 14; at < 62; at += 6) {
      scores.push_back(parse_digits(score.text().substr(at, 6)).value());
    }
    return scores;
  }

  void add_earlier_score(int number, std::string_view flags) {
    Ovrma29Record score;
    // Sevens fill whatever lies beyond the key and the flags, so what a run keeps can be told from
    // what it writes.
    score.fill('7');
    put_text(score.bytes().first(14),
             concat(customer(number)[CustomerRecord::customer_key], flags));
    store_in(user.context(), kCustomerScores, score);
  }

  static Application applied_for(const LoanRecord& loan, std::vector<std::string_view> activities) {
    Application application = application_of(loan);
    activities.resize(7, "0099999");
    for (size_t i = 0; i < 7; ++i) application.set(Application::activity_codes[i], activities[i]);
    return application;
  }
};

TEST_F(OlderScores, GoByTheFlagsTheCountryAndTheLocality) {
  add_earlier_score(1, "SN");
  add_earlier_score(2, "SS");
  // Customer 3 shares the country of customer 2 but has no flags, so the first three scores stay 0
  // and the sixth is still given. The locality 0099 takes away the fourth.
  add(customer(1), with(customer(2), CustomerRecord::country_code, "0002"),
      with(with(customer(3), CustomerRecord::country_code, "0002"), CustomerRecord::locality,
           "0099"));
  run("OVRMR08");
  EXPECT_THAT(older_scores_of(1), ElementsAre(100, 0, 0, 200, 400, 0, 0, 0));
  EXPECT_THAT(older_scores_of(2), ElementsAre(0, 200, 300, 200, 400, 500, 0, 0));
  EXPECT_THAT(older_scores_of(3), ElementsAre(0, 0, 0, 0, 400, 500, 0, 0));
}

TEST_F(OlderScores, KeepAStoredRecordsFactorsAndLendThemToNoNewOne) {
  add_earlier_score(1, "SS");
  add(customer(1), customer(2));
  run("OVRMR08");
  EXPECT_EQ(score_of(customer(1)).text().substr(62, 394), std::string(394, '7'));
  // The length is given because the text starts with zero bytes, and the literal is split before
  // the 1 because the escape would otherwise take it as another hex digit.
  const std::string_view stamp(
      "\0\0\0\0\x1F\0\0\0\0\x1F"
      "1\x01\x03\x04\x50\x0F\x02\x02\x60\x32\x0F",
      21);
  EXPECT_EQ(score_of(customer(2)).text(),
            concat("000100000002NN000000000000000000000200000400000000000000000000",
                   std::string(394, ' '), stamp));
}

TEST_F(OlderScores, CountSixMonthsOfThirtyDaysFromTheFirstOfTheMonth) {
  // Counted from the first of its month, 20260131 is 180 days old on the 30th of June, when the
  // score falls to 0. Month 00 behaves like January, and 115, a date without a year, keeps its 400
  // on both days.
  const Date seniority[] = {Date(20260131), Date(20260015), Date(20260201), Date(115)};
  for (int number = 1; number <= 4; ++number) {
    add(customer(number), with(about<CustomerDatesRecord>(customer(number)),
                               CustomerDatesRecord::seniority_date, seniority[number - 1]));
  }
  const auto fifth_scores_on = [&](Date day) {
    user.common().set(CommonArea::working_date, day);
    run("OVRMR08");
    return std::vector{older_scores_of(1)[4], older_scores_of(2)[4], older_scores_of(3)[4],
                       older_scores_of(4)[4]};
  };
  // The 29th of June is 179 days after the first of January.
  EXPECT_THAT(fifth_scores_on(Date(20260629)), ElementsAre(400, 400, 400, 400));
  EXPECT_THAT(fifth_scores_on(Date(20260630)), ElementsAre(0, 0, 400, 400));
}

TEST_F(OlderScores, JudgeTheFirstLoanThatHasAnApplication) {
  auto harmless = with(of_institution<Ovrma10Record>(), Ovrma10Record::local_code, "1111111");
  add(with(harmless, Ovrma10Record::value, 0));
  const auto loan = [](int borrower, int number) { return loan_of(customer(borrower), number); };
  // The loan without an application is passed over. For customer 2 the first application settles
  // the score at 0 and the second loan changes nothing; customer 4 gets 0 despite an application,
  // because of the exemption date.
  add(customer(1), loan(1, 1), loan(1, 2), applied_for(loan(1, 2), {"1111111", kActivity}));
  add(customer(2), loan(2, 1), applied_for(loan(2, 1), {"1111111"}), loan(2, 2),
      application_of(loan(2, 2)));
  add(customer(3));
  add(with(customer(4), CustomerRecord::loan_exemption, "20250101"), loan(4, 1),
      application_of(loan(4, 1)));
  // 9000001 is not among the activities stored here and stands first and last, matching the two
  // messages expected. It does not stop the search, since kActivity in between still earns 600.
  add(customer(5), loan(5, 1),
      applied_for(loan(5, 1), {"9000001", "00", kActivity, "00", "00", "00", "9000001"}));
  run("OVRMR08");

  std::vector<int64_t> seventh;
  for (int number = 1; number <= 5; ++number) seventh.push_back(older_scores_of(number)[6]);
  EXPECT_THAT(seventh, ElementsAre(600, 0, 0, 0, 600));
  EXPECT_THAT(user.watch().messages, ElementsAre("000110520", "000110520"));
  EXPECT_EQ(error_flag(), '0');
}

TEST_F(OlderScores, PassOverAnActivityThatCannotBeRead) {
  add(customer(1), loan_of(customer(1)), application_of(loan_of(customer(1))));
  // A failed read leaves the score at 0 without the message that an unknown activity brings, and
  // the flag stays clear.
  user.watch().answer_record_manager(Operation::get_equal, Status::io_error, 1,
                                     Ovrma10Record::kSize);
  run("OVRMR08");
  EXPECT_EQ(older_scores_of(1)[6], 0);
  EXPECT_THAT(user.watch().messages, IsEmpty());
  EXPECT_EQ(error_flag(), '0');
}

}  // namespace
}  // namespace vermalia::testing
