#include "registration/teller_window.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

class MonthlyAccumulationTest : public TellerWindow {
 protected:
  // An unprinted deposit of Ana's that is part of her total.
  R earlier(Date day, Money amount) {
    R record = registration({ana}, day, amount, ++transaction);
    record.set(R::accum_mark, 'A');
    return record;
  }
  void keep(const auto&... records) { store_in(context, kStationRegistrations, records...); }

  // What the declaration shows after one more deposit of 2,000.00.
  std::string total_with_another_deposit() {
    TellerOperation deposit = new_deposit_of(kReduced, units(2'000), ++transaction);
    EXPECT_EQ(deposit.evaluate(context), "00");
    deposit.print_only(context);
    const std::string form = installation.print_jobs().back();
    return std::string(trim(form.substr(form.find("Importe") + 47, 20)));
  }

  // The form mark and the stamp mark of each stored registration.
  std::string marks() {
    std::string all;
    for (const R& record : stored()) all += {record[R::form_mark], record[R::stamp_mark], ' '};
    return all;
  }

  void start_afresh() { close_table(context, kStationRegistrations, kDeleteOnClose); }

  int transaction = 0;
};

TEST_F(MonthlyAccumulationTest, TheCountedOnesAreTakenFromTheMonthlyThresholdOn) {
  const std::tuple<int, std::string_view, std::string_view> cases[] = {
      {-1, "149,999.99", "N0 N0 N0 "},
      {0, "150,000.00", "S8 S8 N0 "},
      {1, "150,000.01", "S8 S8 N0 "}};
  for (const auto& [step, total, expected_marks] : cases) {
    start_afresh();
    keep(earlier(Date(20260210), units(100'000)), earlier(Date(20260310), cents(4'800'000 + step)));
    EXPECT_EQ(total_with_another_deposit(), total);
    EXPECT_EQ(marks(), expected_marks);
  }
  EXPECT_EQ(total_with_another_deposit(), "4,000.00");
}

TEST_F(MonthlyAccumulationTest, OnlyTheBeneficiarysUnprintedOnesSinceLastMonthCount) {
  R individual = earlier(Date(20260302), units(20));
  individual.set(R::accum_mark, 'M');
  R of_luis = earlier(Date(20260303), units(40));
  cast(of_luis, Role::beneficiary, luis);
  keep(earlier(Date(20260131), units(10)), earlier(Date(20260201), units(1)), individual, of_luis,
       earlier(Date(20260304), units(2)));
  EXPECT_EQ(total_with_another_deposit(), "2,003.00");

  keep(printed(earlier(Date(20260303), units(80))));
  EXPECT_EQ(total_with_another_deposit(), "2,001.00");
}

TEST_F(MonthlyAccumulationTest, JanuaryLooksBackToDecember) {
  user.common().set(CommonArea::working_date, Date(20260115));
  keep(earlier(Date(20251130), units(10)), earlier(Date(20251201), units(1)));
  EXPECT_EQ(total_with_another_deposit(), "2,001.00");
}

TEST_F(MonthlyAccumulationTest, TheModuleAndTheSubtypeGiveTheSign) {
  const std::pair<std::string_view, std::vector<int>> cases[] = {
      {"2,100.00", {201, 301, 305, 306, 318, 322, 325, 327, 590, 597, 598, 599, 801, 806}},
      {"1,900.00", {205, 302, 401, 501, 805}},
      {"2,000.00", {413, 601}}};
  for (const auto& [total, kinds] : cases) {
    for (const int kind : kinds) {
      start_afresh();
      R record = earlier(Date(20260310), units(100));
      record.set(R::module_code, kind / 100);
      record.set(R::operation_class, kind % 100);
      keep(record);
      EXPECT_EQ(total_with_another_deposit(), total) << kind;
    }
  }
}

TEST_F(MonthlyAccumulationTest, TheTotalAndItsThresholdAreInTheLocalCurrency) {
  keep(earlier(Date(20260310), units(160'000)));
  TellerOperation deposit = new_deposit_of(kReduced, units(1'000), ++transaction);
  deposit.use_foreign_currency();
  deposit.evaluate(context);
  deposit.print_only(context);
  EXPECT_THAT(installation.print_jobs().at(0),
              HasSubstr(": M.N." + padded("", 30) + "163,500.00\n"));
  EXPECT_EQ(marks(), "N0 N0 ");  // below 175,000.00
}

TEST_F(MonthlyAccumulationTest, WhateverFailsNothingIsLostAndTheAnswerIsTrue) {
  sweep_failures([&](Fault& fault) {
    start_afresh();
    keep(earlier(Date(20260310), units(149'000)));
    TellerOperation deposit = new_deposit_of(kReduced, units(2'000), ++transaction);
    std::string result;
    fault.strikes(user.watch(), [&] { result = deposit.evaluate(context); });
    EXPECT_THAT(stored(), SizeIs(result == "00" ? 2 : 1)) << result;
  });
}

}  // namespace
}  // namespace vermalia::testing
