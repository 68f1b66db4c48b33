/*
 * Follows registrations from the station copy into the registration table, under the full and the
 * reduced program. The full one stamps each registration, translates its currency and clears the
 * integration command; the reduced one stores what it reads. Both log the registrations and remove
 * the station copy afterwards, and both move the time on when a key is taken. The tests compare
 * stored records, log entries and the common area after a loan payment.
 */
#include "registration/transfer/transfer_fixture.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using StationRoadTest = TransferTest;

CurrencyRecord currency(std::string_view code, std::string_view translated) {
  auto record = with(of_institution<CurrencyRecord>(), CurrencyRecord::currency_code, code);
  return with(record, CurrencyRecord::alternate_code, translated);
}

std::vector<std::string> all_of(const std::vector<R>& registrations, auto field) {
  std::vector<std::string> values;
  values.reserve(registrations.size());
  for (const R& registration : registrations) values.emplace_back(registration.text(field));
  return values;
}

TEST_F(StationRoadTest, TheFullTransferStampsTranslatesAndLogs) {
  store(user.context(), currency("000", "NAC"));
  user.common().set(CommonArea::station_id, 12345678);
  user.common().set(CommonArea::working_date, Date(20260319));
  user.common().set(CommonArea::integration_command, "SI GRABA INTEGRA5");
  // The stamp mark and user entered here are leftovers that the stamp must overwrite.
  const R entered = with(with(deposit(100), R::stamp_mark, '8'), R::user_id, 99);
  // No translation is stored for 002, so this currency has to stay as entered.
  at_station({entered, with(deposit(200, 3), R::currency_code, "002")});
  transfer_payment();

  std::string expected(entered.text());
  // Time and transaction number lie side by side, eight digits and then six, so one replacement
  // covers both.
  expected.replace(72, 14, "10304500654321");
  expected.replace(125, 3, "NAC");
  expected.replace(2296, 16, "\0\0\0\0\x1F\x01\x23\x45\x67\x8F\x31\x02\x02\x60\x32\x0F"s);
  const std::vector<R> file = stored();
  ASSERT_THAT(all_of(file, R::currency_code), ElementsAre("NAC", "002"));
  EXPECT_EQ(file[0].text(), expected);
  EXPECT_THAT(changes_logged("OVRMA01"), ElementsAre("00", "00"));
  // Ten bytes of program tag and 3500 of record image. The registration fills 2312 of these (2296
  // + 16), and the remaining 1188 are blank.
  EXPECT_EQ(user.integration_log()[0].text().substr(51, 3510),
            "OVRMR03R  " + expected + std::string(1188, ' '));

  EXPECT_FALSE(has_station_copy());
  EXPECT_TRUE(is_blank(user.common()[CommonArea::integration_command]));
  EXPECT_EQ(trim_right(user.common()[CommonArea::process_name]), "OVRMR03r");
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(StationRoadTest, TheReducedTransferStoresWhatItReadsAndNothingBesides) {
  store(user.context(), currency("000", "NAC"));
  at_station({deposit(100), deposit(200)});
  // Passes the five characters of the operation type alone; the reduced program finds the rest in
  // the registrations.
  user.call(kReduced, Chars<5>(kLoanPayment));
  EXPECT_EQ(trim_right(user.usage_log().back()[UsageRecord::program_tag]), "Ovrmr03ra");
  EXPECT_EQ(trim_right(user.common()[CommonArea::process_name]), "OVRMR03ra");

  EXPECT_THAT(stored(), ElementsAre(deposit(100), deposit(200)));
  // One entry for each registration. The full transfer would have logged the persons too.
  ASSERT_EQ(user.integration_log().size(), 2);
  // The log carries the full program's tag even though the reduced one ran.
  EXPECT_EQ(user.integration_log()[0][IntegraLogRecord::program_tag], "OVRMR03R  ");
  EXPECT_FALSE(has_station_copy());
}

TEST_F(StationRoadTest, AnEmptyCopyIsRemoved) {
  transfer_payment();
  EXPECT_FALSE(has_station_copy());
  EXPECT_THAT(user.integration_log(), IsEmpty());
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(StationRoadTest, NoKeyIsTooLowToBeTransferred) {
  // A blank institution code sorts below any that is filled in. The opening search must therefore
  // start from the very lowest key, or 100 would stay behind.
  at_station({with(deposit(100), R::institution_code, ""), deposit(200)});
  transfer_payment();
  EXPECT_THAT(amounts_of(stored()), ElementsAre(100, 200));
}

TEST_F(StationRoadTest, OnlyTheFirstRegistrationLosesItsReservedZeros) {
  const std::string zeros(100, '0');
  at_station({with(deposit(100), R::beneficiary_reserved, zeros),
              with(deposit(200), R::beneficiary_reserved, zeros)});
  transfer_payment();
  EXPECT_THAT(all_of(stored(), R::beneficiary_reserved), ElementsAre(std::string(100, ' '), zeros));
}

TEST_F(StationRoadTest, ATakenKeyMovesTheTimeOn) {
  // One hundredth before eleven o'clock. The three deposits share a key apart from the time, so
  // the second moves on to 11000000, carrying through seconds and minutes, and the third to
  // 11000001.
  installation.now.time = Time(10595999);
  at_station({deposit(100), deposit(200), deposit(300)});
  transfer_payment();
  EXPECT_THAT(all_of(stored(), R::operation_time), ElementsAre("10595999", "11000000", "11000001"));

  // The reduced program keeps the time of entry, so the second 400 collides with the first and
  // moves to 10000001. Both are earlier than 10595999 and therefore come first in the table.
  for (int round = 0; round < 2; ++round) {
    at_station({deposit(400)});
    transfer_payment(kReduced);
  }
  EXPECT_THAT(amounts_of(stored()), ElementsAre(400, 400, 100, 200, 300));
  EXPECT_EQ(stored()[1].text(R::operation_time), "10000001");
}

TEST_F(StationRoadTest, APrintedAccumulationMarksTheEarlierOnesOfItsPersons) {
  // 60 is printed and dated 15 March, so it marks 20 and 50, which have the same persons. 10 has
  // another performer, 30 is no accumulation, and 40 already has a mark and keeps its own date. 80
  // is not printed itself, so 70 stays unmarked. The log shows two insertions and two updates.
  store(user.context(), accumulation(deposit(10, 0), 'N'), accumulation(deposit(20), 'N'),
        with(deposit(30), R::form_mark, 'N'), accumulation(deposit(40), 'S', Date(20260301)),
        accumulation(deposit(50), 'N'), accumulation(deposit(70, 3), 'N'));
  at_station({accumulation(deposit(60), 'S', Date(20260315)), accumulation(deposit(80, 3), 'N')});
  transfer_payment(kReduced);
  EXPECT_THAT(all_of(stored(), R::form_mark), ElementsAre("N", "S", "N", "S", "S", "S", "N", "N"));
  EXPECT_THAT(all_of(stored(), R::accum_date),
              ElementsAre("00000000", "20260315", "20260318", "20260301", "20260315", "20260315",
                          "00000000", "00000000"));
  EXPECT_THAT(changes_logged("OVRMA01"), ElementsAre("00", "00", "01", "01"));
}

TEST_F(StationRoadTest, NeverWorksOnTheRegistrationFileItself) {
  for (const std::string_view command : {"BUSCA VERMAL", ""}) {
    // Filled before the command is set, so that 100 really goes into the station copy. With the
    // command, the next store reaches the registration table and leaves it open under the
    // station's name; a transfer that worked on that open table would use its own target as its
    // source.
    at_station({deposit(100)});
    user.common().set(CommonArea::command_text, "BUSCA VERMAL");
    user.store(kStationRegistrations, deposit(command.empty() ? 1 : 2));  // and leaves it open
    user.common().set(CommonArea::command_text, command);
    transfer_payment();
    EXPECT_EQ(trim_right(user.common()[CommonArea::command_text]), command);
    EXPECT_FALSE(has_station_copy());
    // Without this, the next round's at_station would write to the registration table.
    user.common().set(CommonArea::command_text, "");
  }
  EXPECT_THAT(amounts_of(stored()), ElementsAre(1, 2, 100, 100));
}

}  // namespace
}  // namespace vermalia::testing
