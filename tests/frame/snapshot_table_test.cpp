/*
 * Runs the currency table through its snapshot, a second file that answers read-only calls while a
 * flag in the common area is set. The tests write through the table, look at the result through
 * read(), and call empty_snapshot() to send the next read back to the table. Until then the
 * snapshot may give an older record than the table holds.
 */
#include "frame/core_tables.h"
#include "support/raw_table.h"
#include "support/sweep.h"

namespace vermalia::testing {
namespace {

class SnapshotTest : public TableTest {
 protected:
  SnapshotTest() { user.common().set(CommonArea::snapshot_read_flag, '|'); }

  // The status, and the record as it came back.
  std::string read(std::string_view key = "0001002") {
    const std::string status = currencies.with(key).call(kGetEqual, "0000", "00r");
    return concat(status, ' ', currencies.text());
  }

  // The command text, key number 0001 and mode 00r together make a close empty the snapshot.
  // Status and key number stay as the caller set them, so neither tells whether it worked.
  void empty_snapshot() {
    const SavedField command(user.common(), CommonArea::command_text);
    user.common().set(CommonArea::command_text, "BORRADO AUXILIARES");
    EXPECT_EQ(currencies.call(kClose, "0001", "00r"), kUntouched);
    EXPECT_EQ(currencies.key_number.text(), "0001");
  }

  RawTable currencies{user, kCurrencies};
};

TEST_F(SnapshotTest, AnswersFromTheSnapshotUntilItIsEmptied) {
  EXPECT_EQ(read(), "0000004 0001002");
  currencies.with("0001002DOLARES").call(kInsert);
  EXPECT_EQ(read(), "0000000 0001002DOLARES");
  EXPECT_TRUE(exists(R"(C:\QORT\DATOS\OVRMA30.ACT)"));

  currencies.with("0001002EUROS").call(kUpdate);
  currencies.call(kClose);
  trace_operations();
  // The table already says EUROS, so DOLARES can only come from the snapshot. The lone 27 confirms
  // it: the closed table is neither opened (0) nor read (5).
  EXPECT_EQ(read(), "0000000 0001002DOLARES");
  EXPECT_THAT(operations, ElementsAre(27));

  const size_t calls_logged = user.usage_log().size();
  empty_snapshot();
  EXPECT_EQ(user.usage_log().size(), calls_logged);
  EXPECT_EQ(read(), "0000000 0001002EUROS");
}

TEST_F(SnapshotTest, NeverTakesTheTablesOwnFileForTheSnapshot) {
  // With the snapshot defined at the table's own path, emptying it would throw away the table. The
  // record inserted before must still be found afterwards.
  define_files_as(R"(C:\QORT\DATOS\MONEDAS.BIN)", 56);
  currencies.with("0001002DOLARES").call(kInsert);
  empty_snapshot();
  EXPECT_EQ(read(), "0000000 0001002DOLARES");
  EXPECT_THAT(installation.files_in(R"(C:\QORT\DATOS)"), IsEmpty());
}

TEST_F(SnapshotTest, NeverSaysNotFoundOfARecordThatIsThere) {
  currencies.with("0001002DOLARES").call(kInsert);
  // Two refusals because of a lock have to be waited out, not turned into status 4.
  watch.answer_record_manager(Operation::get_equal, Status::locked, 2);
  EXPECT_EQ(read(), "0000000 0001002DOLARES");

  sweep_failures([&](Fault& fault) {
    empty_snapshot();
    std::string answer;
    fault.strikes(watch, [&] { answer = read(); });
    // Only a failed read of the table itself, operation 5, may reach the caller, and then as an
    // error, not as "not found". Faults at other points leave the answer right and go unreported.
    EXPECT_EQ(answer, fault.what() == "_BTRV 5" ? "0000002 0001002" : "0000000 0001002DOLARES");
  });
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA30 5 2"));
}

TEST_F(SnapshotTest, AnOpenTableAnswersWhenTheDictionaryCannotNameTheSnapshot) {
  currencies.with("0001002DOLARES").call(kInsert);
  watch.answer_table("SDAXA02", Operation::get_equal, Status::key_not_found);
  EXPECT_EQ(read(), "0000000 0001002DOLARES");
}

TEST_F(SnapshotTest, AnEmptyingThatEndsTheRunSaysSo) {
  // The checks inside empty_snapshot() still pass here, since status and key number stay
  // untouched. The return value alone shows that the run has ended.
  watch.answer_table("SDAXA02", Operation::get_equal, Status::io_error);
  empty_snapshot();
  EXPECT_EQ(currencies.return_value, VERMALIA_NO_RUN_UNIT);
}

TEST_F(SnapshotTest, OneSiteKeepsItsCurrenciesElsewhere) {
  user.common().set(CommonArea::site_code, "TUXA");
  currencies.with("0001002DOLARES").call(kInsert);
  EXPECT_EQ(read(), "0000000 0001002DOLARES");
  EXPECT_TRUE(exists(R"(C:\Parametr\OVRMA30.Dat)"));
  EXPECT_FALSE(exists(R"(C:\QORT\DATOS\OVRMA30.DAT)"));
  EXPECT_TRUE(exists(R"(C:\QORT\DATOS\OVRMA30.ACT)"));
}

TEST_F(SnapshotTest, ThatSiteNamesNoFileOnADriveThatIsNoLetter) {
  user.common().set(CommonArea::site_code, "TUXA");
  user.common().set(CommonArea::drive_letter, '\\');
  // The status would not show that a path had been tried, so the hook fails the test for any path
  // it sees.
  watch.on_path = [](std::string_view path) { ADD_FAILURE() << path; };
  EXPECT_EQ(currencies.with("0001002DOLARES").call(kInsert), "0000011");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA30 0 11"));
}

}  // namespace
}  // namespace vermalia::testing
