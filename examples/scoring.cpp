// The customers' risk. The library keeps each factor's points; adding them up is left to the
// reader.
#include "account.h"
#include "month.h"
#include "tables/score_record.h"
#include "vermalia/vermalia.h"

namespace example {
namespace {

using Score = Ovrma29Record;

// What all these customers score alike: age 50, the two marks 5 each, location 15, classification
// 25, office 20, and 10 for each of the four holdings, all in their lowest range.
constexpr int kCommonPoints = 160;
constexpr int kPerson = 10;
constexpr int kCompany = 30;
constexpr int kPaysInCash = 40;

template <class Fields>
int64_t points_of(Institution& institution, const CustomerRecord& customer, const Fields& fields) {
  int64_t points = 0;
  for (const Score& score : institution.records_of<Score>(kCustomerScores)) {
    if (score[Score::customer_code] != customer[CustomerRecord::customer_code]) continue;
    for (const auto field : fields) points += score[field];
  }
  return points;
}

void score_everyone(Institution& institution) {
  called(OVRMR08A(&institution.common));
  institution.expect_no_error();
  expect("customers scored", institution.records_of<Score>(kCustomerScores).size(), 4U);
  expect("Ana's points", points_of(institution, institution.ana, Score::factor_points),
         kCommonPoints + kPerson + kPaysInCash);
  expect("the shop's points", points_of(institution, institution.shop, Score::factor_points),
         kCommonPoints + kCompany + kPaysInCash);
  tell("OVRMR08A", "4 customers are scored on fifteen factors: Ana has 210 points, the shop 230.");
}

void score_a_new_customer(Institution& institution) {
  CustomerRecord elena = customer(11);
  institution.book(elena);
  called(OVRMR08AI(&institution.common, &elena));
  institution.expect_no_error();
  expect("Elena's points", points_of(institution, elena, Score::factor_points),
         kCommonPoints + kPerson);
  tell("OVRMR08AI", "Elena joins, and is scored at once: 170 points.");
}

void give_the_older_scores(Institution& institution) {
  called(OVRMR08(&institution.common));
  institution.expect_no_error();
  // In hundredths: the locality, no known seniority, and the activity that the loan is for.
  expect("the shop's older scores", points_of(institution, institution.shop, Score::old_scores),
         200 + 400 + 600);
  tell("OVRMR08", "Everyone gets the eight older scores too: the shop's come to 12.00.");
}

}  // namespace

void score_the_customers(Institution& institution) {
  heading("Risk scoring");
  institution.choose("CALIFICACION DE RIESGO", march(31));
  score_everyone(institution);
  score_a_new_customer(institution);
  give_the_older_scores(institution);
}

}  // namespace example
