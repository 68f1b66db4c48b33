// The rules that every table program shares, shown on the list of exempt persons.
#include "frame/core_tables.h"
#include "frame/patience.h"
#include "support/raw_table.h"

namespace vermalia::testing {
namespace {

// Padded to the key's full 24 bytes, so that text appended to it starts right behind the key in
// the record.
const std::string kAna = padded("00010111111111", 24);
const std::string kLuis = padded("00010122222222", 24);

class TableEngineTest : public TableTest {
 protected:
  RawTable table{user, kExemptPersons};
};

TEST_F(TableEngineTest, ReturnsOrdinaryStatusesWithoutAReport) {
  // The order counts. Modes 00r and 00q do not create a missing file and answer 3, so they come
  // before the first call in the default mode, which finds an empty file and answers 4.
  EXPECT_EQ(table.with(kAna).call(kGetEqual, "0000", "00r"), "0000003");
  EXPECT_EQ(table.call(kGetEqual, "0000", "00q"), "0000003");
  EXPECT_FALSE(exists(R"(C:\QORT\DATOS\OVRMA03.DAT)"));
  EXPECT_EQ(table.call(kGetEqual), "0000004");
  EXPECT_EQ(table.call(kInsert), "0000000");
  EXPECT_EQ(table.call(kInsert), "0000005");
  // Blank key number and mode are accepted. With a single record in the file, the next one is
  // already the end, status 9.
  EXPECT_EQ(table.call(kGetFirst, "    ", "   "), "0000000");
  EXPECT_EQ(table.call(kGetNext), "0000009");
  EXPECT_EQ(table.call(kClose), kUntouched);
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(TableEngineTest, OpensOnceAndUnlocksAfterEachReadOnlyCall) {
  trace_operations();
  table.call(kClose);
  table.with(kAna).call(kInsert);
  table.call(kGetEqual, "0000", "00r");
  table.call(kGetNext, "0000", "00r");
  table.call(kClose);
  table.call(kClose, "0000", "00r");
  // The first close finds nothing open and does nothing. The insert creates (14), opens (0) and
  // inserts (2), each read-only call ends with 27, and the close is 1. The last call, a read-only
  // close of a closed table, leaves just its 27.
  EXPECT_THAT(operations, ElementsAre(14, 0, 2, 5, 27, 6, 27, 1, 27));
}

TEST_F(TableEngineTest, ForgetsItsOpenFileWhenReleased) {
  table.with(kAna).call(kInsert);
  trace_operations();
  // The lower-case name with a trailing blank finds the same program. Its release drops the open
  // file without a close (1), so the next call has to open it again.
  user.context().unit.find("ovrma03 ").release();
  EXPECT_EQ(table.call(kGetEqual), "0000000");
  EXPECT_THAT(operations, ElementsAre(0, 5));
}

TEST_F(TableEngineTest, LogsEveryCallAndResetsTheCallersFields) {
  table.with(kAna).call(kInsert);
  // Set after the insert, so the update, log[2], is the first table call whose entry carries them.
  user.common().set(CommonArea::user_name, "ANA");
  user.common().set(CommonArea::process_title, "Caja");
  user.common().set(CommonArea::station_id, 42);
  table.call(kUpdate);
  table.call(kDelete);
  EXPECT_EQ(table.call(kGetNext, "0007", "00r"), "0000006");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA03 6 6"));
  // The 0007 and 00r of the call are gone afterwards, so a caller has to fill these fields again
  // before the next call.
  EXPECT_EQ(concat(table.operation.text(), table.key_number.text(), table.open_mode.text()),
            "00002"
            "0000"
            "000");

  const auto log = user.usage_log();
  ASSERT_EQ(log.size(), 5);
  EXPECT_EQ(log[2].text(),
            concat(padded("ANA", 18), "00000001", "2026032010304500", "2026032010304500",
                   padded("Caja", 200), "0001", padded("Ovrma03", 20), "00000042", "000000000    ",
                   "0000000", "0000001", "0000000", "1"));
  const auto summary = [&](size_t i) {
    // The 21 characters are three counters of seven digits, for inserts, updates and deletes. They
    // start at 303, the sum of the widths in front of them: 18 + 8 + 32 + 200 + 4 + 20 + 8 + 13.
    return concat(trim(log[i][UsageRecord::program_tag]), ':', log[i].text().substr(303, 21));
  };
  EXPECT_EQ(summary(0), "OVRMR01:000000000000000000000");
  EXPECT_EQ(summary(1), "Ovrma03:000000100000000000000");
  EXPECT_EQ(summary(3), "Ovrma03:000000000000000000001");
  // The call refused with status 6 has an entry too, but a blank program tag and no counts.
  EXPECT_EQ(summary(4), ":000000000000000000000");
}

TEST_F(TableEngineTest, StampsEachCallWithTheMomentOfItsOwn) {
  // First only the time changes, then only the date, and then the clock goes back a day. A stamp
  // reused because one half looked the same would show.
  const Moment moments[] = {{Date(20260320), Time(10304500)},
                            {Date(20260320), Time(10304501)},
                            {Date(20260321), Time(10304501)},
                            {Date(20260320), Time(23595999)}};
  table.with(kAna).call(kInsert);  // the file's creation is logged as well
  for (const Moment& moment : moments) {
    installation.now = moment;
    table.call(kGetEqual);
  }
  const auto log = user.usage_log();
  ASSERT_EQ(log.size(), 6);
  // Entries 0 and 1 belong to the creation and the insert. The stamps follow the user's name (18)
  // and id (8), hence 26, and are two moments of 16 digits.
  const auto stamps = [&](size_t i) { return std::string(log[2 + i].text().substr(26, 32)); };
  EXPECT_EQ(stamps(0), "20260320103045002026032010304500");
  EXPECT_EQ(stamps(1), "20260320103045012026032010304501");
  EXPECT_EQ(stamps(2), "20260321103045012026032110304501");
  EXPECT_EQ(stamps(3), "20260320235959992026032023595999");
}

TEST_F(TableEngineTest, RefusesOperationsThatAreNotACallers) {
  trace_operations();
  // 00000 and 00014 are the record manager's open and create, which the engine uses itself. 65538
  // is 65536 + 2 and would pass for an insert if it were cut to 16 bits, as would the 2 between
  // blanks if they were skipped.
  for (const auto* code : {"00000", "00014", "00019", "00021", "  2  ", "65538"}) {
    EXPECT_EQ(table.call(code), "0000001") << code;
  }
  EXPECT_THAT(operations, IsEmpty());
  EXPECT_EQ(watch.reports.size(), 6);
}

TEST_F(TableEngineTest, WaitsOutLocksAndLostHandlesUpToALimit) {
  table.with(kAna).call(kInsert);
  for (const Status status : {Status::locked, Status::must_reopen}) {
    watch.pauses = 0;
    watch.answer_record_manager(Operation::get_equal, status, 3);
    EXPECT_EQ(table.call(kGetEqual), "0000000");
    EXPECT_EQ(watch.pauses, 3);

    // After three refusals the fourth attempt succeeded without a report. One refusal more than
    // the limit hands the status itself to the caller, and that is reported.
    watch.answer_record_manager(Operation::get_equal, status, Patience::kGenerousLimit + 1);
    EXPECT_EQ(table.call(kGetEqual), digits(static_cast<int>(status), 7));
  }
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA03 5 84", "OVRMA03 5 3006"));
}

TEST_F(TableEngineTest, GoesOnInANewFileWhenAnotherUserRemovedTheOldOne) {
  table.with(kAna).call(kInsert);
  Workstation other(installation);
  remove_file(other.context(), R"(C:\QORT\DATOS\OVRMA03.DAT)");
  // The table still holds the removed file open. Status 0 instead of 5 shows that the repeated key
  // went into a new, empty file, where the other station finds it.
  EXPECT_EQ(table.call(kInsert), "0000000");
  EXPECT_EQ(other.records_of<Ovrma03Record>(kExemptPersons).size(), 1);
}

class ConflictTest : public TableEngineTest {
 protected:
  // Ana's record is inserted last and then read by the other station, so both are positioned on it
  // and compete for it. Luis's record is there to be overwritten by mistake.
  ConflictTest() {
    table.with(kLuis + "bystander").call(kInsert);
    table.with(kAna + "first").call(kInsert);
    theirs.with(kAna).call(kGetEqual);
  }

  Workstation other{installation};
  RawTable theirs{other, kExemptPersons};
};

TEST_F(ConflictTest, TheLastWriterWins) {
  theirs.with(kAna + "theirs").call(kUpdate);
  EXPECT_EQ(table.with(kAna + "ours").call(kUpdate), "0000000");
  theirs.call(kGetEqual);
  EXPECT_EQ(theirs.text(), kAna + "ours");
}

TEST_F(ConflictTest, NeverOverwritesTheRecordOfTheNewKey) {
  theirs.with(kAna + "theirs").call(kUpdate);
  // The conflict makes the engine find its record again before it repeats the update. A search by
  // the key in the caller's new record would hit Luis and replace the bystander, so the answer has
  // to be 5, a duplicate key.
  EXPECT_EQ(table.with(kLuis + "ours").call(kUpdate), "0000005");
  theirs.with(kLuis).call(kGetEqual);
  EXPECT_EQ(theirs.text(), kLuis + "bystander");
}

TEST_F(ConflictTest, IsReportedWhenTheRecordIsGoneOrOnADelete) {
  theirs.call(kDelete);
  // With the record gone there is nothing to repeat the change on, so 80 goes to the caller and
  // into a report.
  EXPECT_EQ(table.call(kDelete), "0000080");
  EXPECT_EQ(table.call(kUpdate), "0000080");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA03 4 80", "OVRMA03 3 80"));
}

TEST_F(TableTest, RepeatsAConflictingUpdateOnlyWhereTheTableAllowsIt) {
  const struct {
    const TableProgram& table;
    std::string_view key;
    std::string_view status;
  } cases[] = {{kLocalityCodes, "0001", "0000000"},
               {kRegistrations, "0000", "0000000"},
               {kRegistrations, "0004", "0000080"},
               {kCurrencies, "0000", "0000080"}};  // its key 0 allows duplicates
  for (const auto& [declared, key, status] : cases) {
    RawTable table(user, declared);
    table.with(key).call(kInsert);
    // One conflict is injected, so an update that is repeated succeeds with 0, while 80 shows that
    // it was not. A key that several records may share cannot single out the one to write again.
    watch.answer_record_manager(Operation::update, Status::conflict);
    EXPECT_EQ(table.call(kUpdate, key), status) << declared.name << " by key " << key;
  }
}

TEST_F(TableTest, CleansTextsInTheCallersRecordWhateverTheOutcome) {
  RawTable table(user, kLocalityCodes);
  const std::string dirty(132, '\t');
  // Only the 80 bytes from offset 28 are cleaned. The tabs on either side stay as they are.
  const std::string cleaned =
      concat(std::string(28, '\t'), std::string(80, ' '), std::string(24, '\t'));
  // The same insert runs twice, first stored and then refused as a duplicate, and the caller's
  // record is cleaned both times.
  for (const auto* status : {"0000000", "0000005"}) {
    EXPECT_EQ(table.with(dirty).call(kInsert), status);
    EXPECT_EQ(table.record, cleaned);
  }
  EXPECT_EQ(table.with(dirty).call(kGetEqual), "0000000");
  EXPECT_EQ(table.record, cleaned);
}

TEST_F(TableTest, MeasuresAKeyBufferOnlyWhenItsKeyIsUsed) {
  RawTable table(user, kLocalityCodes);
  // This buffer belongs to key number 0002, so a call by 0001 does not notice that it is short.
  table.key_buffers[1].resize(44);
  EXPECT_EQ(table.call(kGetEqual, "0001"), "0000004");
  EXPECT_EQ(table.call(kGetEqual, "0002"), kUntouched);
  EXPECT_EQ(table.return_value, VERMALIA_SHORT_ARGUMENT);
}

}  // namespace
}  // namespace vermalia::testing
