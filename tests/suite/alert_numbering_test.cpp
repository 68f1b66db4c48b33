/*
 * Draws alert keys from counter tables and checks the keys, the counter left behind and the log
 * entries. A key is the institution, a year and a number of twelve digits, and the counter record
 * holds the last key drawn. Failures come back through the same helper as text, so one comparison
 * covers both outcomes.
 */
#include "suite/alert_numbering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/installation.h"
#include "tables/catalog_tables.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using ::testing::IsEmpty;

class AlertNumberingTest : public ::testing::Test {
 protected:
  // The key, or else the table that failed and its status.
  std::string draw(const TableInterface& counters = kAlertSequences) {
    const auto key = draw_alert_key(user.context(), counters, log);
    if (key) return std::string(key->text());
    return concat(key.error().source, ' ', std::to_string(static_cast<int>(key.error().status)));
  }

  // Sets the last number drawn, so the next draw gives one more. Storing it this way leaves no
  // entry in the integration log.
  void set_counter(std::string_view last_key) {
    AlertSequenceRecord counter;
    counter.set_text(last_key);
    user.store(kAlertSequences, counter);
  }

  Installation installation;
  Workstation user{installation};
  IntegrationLog log{"Ovrmr07"};
};

TEST_F(AlertNumberingTest, TheCounterKeepsTheYearOfItsFirstNumberAndLogsEachStep) {
  user.common().set(CommonArea::working_date, Date(20241231));
  EXPECT_EQ(draw(), "00012024000000000001");
  // The new year does not show in the next key, because the counter already exists with 2024.
  user.common().set(CommonArea::working_date, Date(20250102));
  user.common().set(CommonArea::user_id, 77);
  EXPECT_EQ(draw(), "00012024000000000002");

  // The s suffix keeps the zero bytes. As a plain literal the text would end at the first of them.
  const std::string counter =
      "00012024000000000002\x00\x00\x00\x07\x7F\x00\x00\x00\x00\x1F"s
      "\x01\x03\x04\x50\x0F\x02\x02\x60\x32\x0F"s;
  EXPECT_EQ(user.records_of<AlertSequenceRecord>(kAlertSequences).at(0).text(), counter);
  const auto entries = user.integration_log();
  // Stops the test here if an entry is missing, since the lines below index both.
  ASSERT_EQ(entries.size(), 2);
  // The first draw has to insert the counter, while the second updates it.
  EXPECT_EQ(entries[0][IntegraLogRecord::change_kind], "00");
  EXPECT_EQ(entries[1][IntegraLogRecord::change_kind], "01");
  EXPECT_EQ(entries[1][IntegraLogRecord::table_tag], "OVRMA19   ");
  EXPECT_EQ(trim_right(entries[1][IntegraLogRecord::record_image]), counter);
}

TEST_F(AlertNumberingTest, EachTableAndInstitutionCountsForItself) {
  set_counter("00012019000000000099");
  EXPECT_EQ(draw(), "00012019000000000100");
  // This table has no counter yet, so it starts at 1 with the year of the working date, untouched
  // by the 2019 counter next to it.
  EXPECT_EQ(draw(kCaseSequences), "00012026000000000001");
  user.common().set(CommonArea::institution_code, "0002");
  EXPECT_EQ(draw(), "00022026000000000001");
}

TEST_F(AlertNumberingTest, TwelveNinesIsTheLastNumber) {
  set_counter("00012019999999999998");
  EXPECT_EQ(draw(), "00012019999999999999");
  // Drawn twice, to show that the refusal lasts and does not wrap around to 1. Only the successful
  // draw is logged.
  EXPECT_EQ(draw(), "OVRMA19 5");
  EXPECT_EQ(draw(), "OVRMA19 5");
  EXPECT_EQ(user.integration_log().size(), 1);
}

TEST_F(AlertNumberingTest, AFailedReadOrStoreDrawsNoNumber) {
  set_counter("00012019000000000007");
  // One round fails while reading the counter, the other while storing it. The final draw gives 8,
  // so neither used up a number.
  for (const Operation operation : {Operation::get_equal, Operation::update}) {
    user.watch().answer_record_manager(operation, Status::io_error);
    EXPECT_EQ(draw(), "OVRMA19 2");
  }
  EXPECT_THAT(user.integration_log(), IsEmpty());
  EXPECT_EQ(draw(), "00012019000000000008");
}

}  // namespace
}  // namespace vermalia::testing
