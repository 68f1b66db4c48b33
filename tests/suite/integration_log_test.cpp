/*
 * Writes entries to the integration log and reads them back, while the watched platform counts the
 * calls to the record manager, answers some with errors and collects the reports. One write can
 * pass through two parts, which report as INTEGRA1 and INTEGRA5 and store into the same log, and
 * the switches in the common area decide which of them acts. The clock stands still unless a test
 * moves it, so entries of the same table and kind differ only in their sequence.
 */
#include "suite/integration_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/logged_table.h"
#include "suite/transaction.h"
#include "support/installation.h"
#include "tables/catalog_tables.h"
#include "tables/profile_records.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IntegrationLogTest : public ::testing::Test {
 protected:
  // The default tag is in mixed case, and the tests expect OVRMA21, so each use also checks the
  // change to capitals.
  void write(std::string_view table_tag = "Ovrma21", Change change = Change::insert) {
    log.write(user.context(), table_tag, change, "image");
  }

  // Each entry as "OVRMA21 00 00000": table, kind of change, sequence.
  std::vector<std::string> entries() {
    std::vector<std::string> found;
    for (const IntegraLogRecord& entry : user.integration_log()) {
      found.push_back(concat(trim_right(entry[IntegraLogRecord::table_tag]), ' ',
                             entry[IntegraLogRecord::change_kind], ' ',
                             entry.text(IntegraLogRecord::sequence)));
    }
    return found;
  }

  // Sets all three fields together, because the modules take effect only with the right command.
  void choose_modules(char integration_switch, std::string_view modules,
                      std::string_view command = "SI GRABA INTEGRA5") {
    user.common().set(CommonArea::integration_switch, integration_switch);
    user.common().set(CommonArea::integration_command, command);
    user.common().set(CommonArea::integration_modules, modules);
  }

  Installation installation;
  // The order of these members matters: the workstation needs the installation, and watch refers
  // into the workstation.
  Workstation user{installation};
  WatchedPlatform& watch = user.watch();
  IntegrationLog log{"Ovrmr07"};
};

TEST_F(IntegrationLogTest, AnEntrySaysWhoStoredWhatAtTheSystemsTime) {
  user.common().set(CommonArea::user_name, "ANA");
  user.common().set(CommonArea::user_id, 12345678);
  user.common().set(CommonArea::station_id, 42);
  user.common().set(CommonArea::working_date, Date(20251231));

  // The image is longer than its field and is cut to 3500 characters. The short one below is
  // filled up with blanks, so the ids stay at the same place.
  log.write(user.context(), "Ovrma54", Change::insert, std::string(4258, 'x'));
  log.write(user.context(), "Ovrma54", Change::update, "short");

  const std::string ids = "\x01\x23\x45\x67\x8F\x00\x00\x00\x04\x2F"s;
  const auto stored = user.integration_log();
  ASSERT_EQ(stored.size(), 2);
  // The date is the system's 20260320 and not the working date set above. After the time come the
  // kind of change and the sequence, so the update has 01 and starts at 00000 again.
  EXPECT_EQ(stored[0].text(), "ANA               OVRMA54   20260320103045000000000OVRMR07   " +
                                  std::string(3500, 'x') + ids);
  EXPECT_EQ(stored[1].text(), "ANA               OVRMA54   20260320103045000100000OVRMR07   short" +
                                  std::string(3495, ' ') + ids);
}

TEST_F(IntegrationLogTest, ABurstCostsOneOpenAndOneInsertForEachEntry) {
  for (int i = 0; i < 500; ++i) {
    write("Ovrma21");
    write("Ovrma24");
    write("Ovrma24", Change::update);
  }
  // 1500 inserts and one open. There is no room in this count for a read that looks for a free
  // sequence.
  EXPECT_EQ(watch.calls_of("_BTRV"), 1501);
  const auto found = entries();
  ASSERT_EQ(found.size(), 1500);
  // Each table and kind counts for itself, so the 500 updates of OVRMA24 run from 00000 to 00499.
  EXPECT_EQ(found.back(), "OVRMA24 01 00499");
}

TEST_F(IntegrationLogTest, TheSequenceClimbsPastOtherWritersAndRestartsWithTheClock) {
  IntegrationLog same_tag("Ovrmr07");
  write();
  // Takes 00001 with the same key fields, so the first log must pass over it and store its second
  // entry as 00002.
  same_tag.write(user.context(), "Ovrma21", Change::insert, "other");
  write();
  // With a new time the keys are new as well, and the sequence can begin at 00000 again.
  installation.now.time = installation.now.time.next();
  write();
  EXPECT_THAT(entries(), ElementsAre("OVRMA21 00 00000", "OVRMA21 00 00001", "OVRMA21 00 00002",
                                     "OVRMA21 00 00000"));
}

TEST_F(IntegrationLogTest, AnAbortGivesItsSequencesBack) {
  write();
  {
    // Never committed, so both entries inside vanish at the closing brace. The write after it must
    // take 00001, not 00003.
    Transaction transaction(user.context());
    ASSERT_TRUE(transaction.begin());
    write();
    write();
  }
  write();
  EXPECT_THAT(entries(), ElementsAre("OVRMA21 00 00000", "OVRMA21 00 00001"));
}

TEST_F(IntegrationLogTest, TheSequenceEndsAtFiveNines) {
  // The sequences 00000 to 99998 are refused as duplicates, so the first write gets the last one,
  // 99999. The second write has none left and reports status 5.
  watch.answer_record_manager(Operation::insert, Status::duplicate_key, 99999);
  write();
  EXPECT_THAT(watch.reports, IsEmpty());
  write();
  EXPECT_THAT(watch.reports, ElementsAre("INTEGRA1 2 5"));
  EXPECT_THAT(entries(), ElementsAre("OVRMA21 00 99999"));
}

TEST_F(IntegrationLogTest, ALogThatAnotherProcessClosedIsOpenedAgain) {
  IntegrationLog transfer("OVRMR03r");
  write();
  transfer.write(user.context(), "OVRMA01", Change::insert, "other");
  // Closes the file under the first log, which still believes it open. Its next write must open
  // the file again and go on with 00001.
  transfer.close(user.context());
  write();
  EXPECT_THAT(watch.reports, IsEmpty());
  // The entries come in the order of their keys, so OVRMA01 leads although it was written second.
  EXPECT_THAT(entries(), ElementsAre("OVRMA01 00 00000", "OVRMA21 00 00000", "OVRMA21 00 00001"));
}

TEST_F(IntegrationLogTest, AFailureIsReportedAndCostsOnlyItsEntry) {
  watch.answer_record_manager(Operation::open, Status::file_not_found);
  write();
  watch.answer_record_manager(Operation::insert, Status::disk_full);
  write();
  // Two answers are needed, because a log found closed is opened again and the insert repeated.
  // Only the second refusal is reported, as status 3.
  watch.answer_record_manager(Operation::insert, Status::not_open, 2);
  write();
  write();

  EXPECT_THAT(watch.reports, ElementsAre("INTEGRA1 0 12", "INTEGRA1 2 18", "INTEGRA1 2 3"));
  EXPECT_EQ(watch.releases_of("SDAXR31"), 3);
  EXPECT_FALSE(user.context().error_flagged());
  // The three failed writes used up no sequence, so the fourth write starts at 00000.
  EXPECT_THAT(entries(), ElementsAre("OVRMA21 00 00000"));
}

TEST_F(IntegrationLogTest, AnImpossibleLengthNeverReachesTheRecordManager) {
  // An entry has 3571 bytes: 61 up to the image, 3500 of image and 10 of ids. So 3572 is the first
  // length too long.
  for (const int length : {3572, 0, -1}) {
    user.common().set(CommonArea::integration_log_length, length);
    write();
  }
  EXPECT_THAT(watch.reports, ElementsAre("INTEGRA1 2 22", "INTEGRA1 2 22", "INTEGRA1 2 22"));
  // Even the open is left out, since the length is refused first.
  EXPECT_EQ(watch.calls_of("_BTRV"), 0);
}

TEST_F(IntegrationLogTest, TheSwitchesDecideHowManyEntriesAChangeGets) {
  // In these cases switch 1 turns on the first part, and 2 stops the second as well. The three
  // places in modules stand for tables beginning with OKTU, OBIN and OPSA, in that order, and the
  // command must match exactly. The last two rows belong together: Opsaa38 matches no module by
  // itself, but does once the first part has put it in capitals.
  const struct {
    char integration_switch;
    std::string_view modules, command, table_tag;
    size_t entries;
  } cases[] = {
      {'1', "XXX", "SI GRABA INTEGRA5", "OVRMA29", 1},
      {'0', "XXX", "SI GRABA INTEGRA5", "OVRMA29", 0},
      {'2', "XXX", "SI GRABA INTEGRA5", "OKTUA01", 0},
      {'0', "X  ", "SI GRABA INTEGRA5", "OKTUA01", 1},
      {' ', " X ", "SI GRABA INTEGRA5", "OBINA02", 1},
      {'0', "X X", "SI GRABA INTEGRA5", "OBINA02", 0},
      {'0', "  X", "SI GRABA INTEGRA5", "OPSAA38", 1},
      {'0', "XXX", "SI GRABA INTEGRA5 X", "OPSAA38", 0},
      {'0', "XXX", "SI GRABA INTEGRA5", "Opsaa38", 0},  // only the first part changes the case
      {'1', "XXX", "SI GRABA INTEGRA5", "Opsaa38", 2},
  };
  for (const auto& c : cases) {
    // All cases write to one log, so each is judged by what it adds.
    const size_t before = entries().size();
    choose_modules(c.integration_switch, c.modules, c.command);
    write(c.table_tag);
    EXPECT_EQ(entries().size() - before, c.entries) << "case " << &c - cases;
  }
}

TEST_F(IntegrationLogTest, TheModulePartAloneKeepsTheWorkingDateAndTheTagsCase) {
  choose_modules('0', "X");
  user.common().set(CommonArea::user_name, "ANA");
  user.common().set(CommonArea::working_date, Date(20251231));
  write("OKTUa01");
  // With the first part switched off, the date is the working date, and both the table's tag and
  // the program's keep their small letters.
  EXPECT_EQ(user.integration_log().at(0)[IntegraLogRecord::key],
            "ANA               OKTUa01   20251231103045000000000Ovrmr07   ");
}

TEST_F(IntegrationLogTest, EachPartOpensClosesAndReportsForItself) {
  choose_modules('1', "X");
  // Only the first part's open fails. The second opens the log for itself and stores its entry, so
  // there is one entry instead of two.
  watch.answer_record_manager(Operation::open, Status::io_error);
  write("OKTUA01");
  EXPECT_THAT(entries(), ElementsAre("OKTUA01 00 00000"));

  write("OKTUA01");
  log.close(user.context());  // the second part finds the log closed, which is no failure
  write("OKTUA01");
  // One failing close for each part, and so one report from each.
  watch.answer_record_manager(Operation::close, Status::io_error, 2);
  log.close(user.context());
  EXPECT_THAT(watch.reports, ElementsAre("INTEGRA1 0 2", "INTEGRA1 1 2", "INTEGRA5 1 2"));

  const int calls = watch.calls_of("_BTRV");
  log.close(user.context());
  // A failed close still counts as closed, so closing again makes no call at all.
  EXPECT_EQ(watch.calls_of("_BTRV"), calls);
}

TEST_F(IntegrationLogTest, ALoggedTableLogsOnlyWhatWasStored) {
  LoggedTable<InstitutionSwitchRecord> table(user.context(), kInstitutionSwitches, log);
  InstitutionSwitchRecord record;
  record.set_text("0001I");
  ASSERT_TRUE(table.insert(record));
  // The refused duplicate must leave no entry, or the list below would hold a second one of kind
  // 00.
  EXPECT_TRUE(table.insert(record).duplicate());
  // An update changes the record that was read last, so the record is read first.
  ASSERT_TRUE(table.get_equal(record));
  record.set_text("0001IEB");
  ASSERT_TRUE(table.update(record));

  EXPECT_THAT(entries(), ElementsAre("OVRMA32 00 00000", "OVRMA32 01 00000"));
  EXPECT_EQ(trim_right(user.integration_log().back()[IntegraLogRecord::record_image]), "0001IEB");
}

}  // namespace
}  // namespace vermalia::testing
