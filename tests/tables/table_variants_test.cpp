// Borrowed tags, keys inside the record, and tables on a server.
#include "support/raw_table.h"
#include "tables/screen_tables.h"

namespace vermalia::testing {
namespace {

// The name must be one in kScreenTables, since the result of the search is dereferenced without a
// test for the end.
const TableProgram& screen_table(std::string_view name) {
  return *std::ranges::find(kScreenTables, name, &TableProgram::name);
}

TEST_F(TableTest, ASecondNameSharesTheFileAndTagsButNotThePosition) {
  RawTable first(user, kInstitutionSwitches);
  RawTable second(user, kSecondInstitutionSwitches);
  for (const auto* institution : {"0001", "0002", "0003"}) first.with(institution).call(kInsert);
  second.call(kGetFirst);
  first.call(kClose);
  // The second table stood on 0001 and moves on to 0002, although the first one has closed in
  // between.
  EXPECT_EQ(second.call(kGetNext), "0000000");
  EXPECT_EQ(second.text(), "0002");

  second.call(kGetEqual, "0001");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA32 5 6"));
  EXPECT_EQ(trim(user.usage_log().back()[UsageRecord::program_tag]), "Ovrma32");
}

// The key is 0001 plus the record's last eight characters, which do not adjoin in the record. Were
// the key value written back over the record's start, 12345678 would replace the text after 0001.
TEST_F(TableTest, AKeyValueThatComesBackNeverOverwritesTheRecord) {
  RawTable cases(user, kCases);
  const std::string stored = padded("0001 the case key", 93) + "12345678";
  cases.with(stored).call(kInsert);

  // A record manager that writes the key value after the record.
  watch.intercept("_BTRV", [&](Arguments arguments) {
    // Set only after the insert, so that the record was really stored. From here on each
    // record-manager call is answered in this place, data first and key last, so that a key
    // sharing the record's bytes would show.
    const RecordManagerView call{arguments};
    EXPECT_EQ(as_text(call.key().first(12)), "000112345678");
    put_text(call.data(), stored);
    put_text(call.key().first(12), "000112345678");
    call.answer(Status::ok);
    return true;
  });
  for (const auto* search : {"00011", "00005"}) {  // get less or equal, and get equal
    EXPECT_EQ(cases.with("000112345678").call(search, "0004"), "0000000");
    EXPECT_EQ(cases.text(), stored);
  }
}

class ServerTableTest : public TableTest {
 protected:
  // The lambda copies server and share because it runs long after this method has returned.
  // Returning true keeps the real program from overwriting the answer.
  void serve_from(std::string server, char share) {
    watch.intercept("SDAXA43", [=](Arguments arguments) {
      arguments.as<ServerPathRecord>(2).set(ServerPathRecord::server_name, server);
      arguments.as<ServerPathRecord>(2).set(ServerPathRecord::share_letter, share);
      return true;
    });
  }

  RawTable table{user, screen_table("OVRMA65")};
};

// Without a server the path stays as it is. With one, D: gives way to the server and share, blanks
// drop out, and a blank share leaves two backslashes. In the last case the digits count columns:
// the catalogue path is cut after column 42, so XY is lost.
TEST_F(ServerTableTest, OpensThePathOnTheServerAsItsOwner) {
  const struct {
    const char* catalogue_path;
    const char* server;
    char share;
    std::string_view opened;
  } cases[] = {{R"(D:\DATA\T59.DAT)", "", 'D', R"(D:\DATA\T59.DAT)"},
               {R"(D:\DATA\T59.DAT)", "SRV1", 'D', R"(\\SRV1\D\DATA\T59.DAT)"},
               {R"(\DA TA\T59.DAT)", "SRV 1", ' ', R"(\\SRV1\\DATA\T59.DAT)"},
               {R"(D:\456789012345678901234567890123456789012XY)", "SERVIDOR", 'E',
                R"(\\SERVIDOR\E\456789012345678901234567890123456789012)"}};
  user.common().set(CommonArea::remote_owner, "REMOTO");
  for (const auto& [catalogue_path, server, share, opened] : cases) {
    define_files_as(catalogue_path, 185);
    serve_from(server, share);
    std::string last_open;
    watch.intercept("_BTRV", [&](Arguments arguments) {
      const RecordManagerView call{arguments};
      if (call.operation() == Operation::open)
        last_open = concat(as_text(call.data()), as_text(call.key()));
      // False lets the open go on to the record manager, so the file really comes into being and
      // can be looked for below.
      return false;
    });
    // Without this release the program could keep the file of the round before open, and last_open
    // would stay empty.
    user.context().unit.find("OVRMA65").release();
    EXPECT_EQ(table.call(kInsert), "0000000") << opened;
    // The owner travels in the data buffer, nine characters wide, and the path in the key buffer,
    // 87 wide.
    EXPECT_EQ(last_open, "REMOTO   " + padded(opened, 87));
    EXPECT_TRUE(exists(opened));
  }
}

TEST_F(ServerTableTest, CreatesItsFileInAnyModeButOnlyOnce) {
  // Status 4 means that only the key is missing, so the file was created even for this read. Once
  // it is removed, the same read answers 3 and does not create it again.
  EXPECT_EQ(table.call(kGetEqual, "0000", "00r"), "0000004");
  remove_file(user.context(), R"(C:\QORT\DATOS\OVRMA65.DAT)");
  EXPECT_EQ(table.call(kGetEqual), "0000003");

  watch.answer_record_manager(Operation::create, Status::disk_full);
  // The caller gets 12, file not found, and not the disk_full of the failed create.
  EXPECT_EQ(RawTable(user, kPersonRegister).call(kInsert), "0000012");
}

TEST_F(ServerTableTest, ReopensForALockAsOftenAsTheCommonAreaAllows) {
  table.with("00010001").call(kInsert);
  user.common().set(CommonArea::lock_retry_limit, 3);
  // Counted after the insert, which has already opened the file. Each opening asks SDAXA43 for the
  // server, so its calls stand for openings.
  const int opens = watch.calls_of("SDAXA43");
  // Four locked answers use up the first try and the three reopenings, hence 84.
  watch.answer_record_manager(Operation::get_equal, Status::locked, 4);
  EXPECT_EQ(table.call(kGetEqual), "0000084");
  EXPECT_EQ(watch.calls_of("SDAXA43"), opens + 3);

  // A single locked answer ends this read in 84 although the limit is 3; a second try would have
  // reached the real record manager.
  watch.answer_record_manager(Operation::get_first, Status::locked);
  EXPECT_EQ(table.call(kGetFirst), "0000084");
  EXPECT_THAT(watch.reports, ElementsAre("Ovrma65 5 84", "Ovrma65 12 84"));
}

TEST_F(ServerTableTest, KeepsItsPositionWhileItWaitsForALock) {
  table.with("00010002").call(kInsert);
  table.with("00010001").call(kInsert);
  user.common().set(CommonArea::lock_retry_limit, 3);
  for (const Operation operation : {Operation::get_next, Operation::update, Operation::erase}) {
    // Three locked answers just fit the limit, so the fourth try gets through. Reopening loses the
    // place in the file, yet the next record after 00010001 must still be found, then updated and
    // erased.
    watch.answer_record_manager(operation, Status::locked, 3);
    EXPECT_EQ(table.call(digits(static_cast<int>(operation), 5)), "0000000");
    EXPECT_EQ(table.text(), "00010002");
  }
}

TEST_F(ServerTableTest, ThePersonRegisterWaitsLikeAnyTableAndReportsUnderTwoNames) {
  RawTable persons(user, kPersonRegister);
  // Even with a limit of 0 the insert outlasts five locked answers.
  user.common().set(CommonArea::lock_retry_limit, 0);
  watch.answer_record_manager(Operation::insert, Status::locked, 5);
  EXPECT_EQ(persons.call(kInsert), "0000000");

  for (const auto operation : {kGetEqual, kClose}) {
    // A failure is used up by one storage call, so it is armed anew for each operation. Both
    // report status 2, the read under the name in capitals and the close under the mixed-case one.
    watch.fail_storage_call(1);
    persons.call(operation);
  }
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA66 5 2", "Ovrma66 1 2"));
}

}  // namespace
}  // namespace vermalia::testing
