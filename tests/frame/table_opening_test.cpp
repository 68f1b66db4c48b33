// Finding, creating and opening a table's file.
#include "frame/core_tables.h"
#include "frame/patience.h"
#include "support/raw_table.h"

namespace vermalia::testing {
namespace {

using namespace std::string_view_literals;

class OpeningTest : public TableTest {
 protected:
  void have_dictionary_answer(Status status, int times = 1) {
    // Returning true answers the call here, and false lets it go on to the dictionary. The count
    // lives in the mutable lambda: with times = 1 the first call is answered here and later ones
    // pass through.
    watch.intercept("SDAXA02", [=](Arguments arguments) mutable {
      arguments.as<StatusArgument>(3) = static_cast<int>(status);
      return times-- > 0;
    });
  }

  RawTable table{user, kOvrma11};
};

TEST_F(OpeningTest, AFailedOpenOrCreationNeverLooksLikeAStore) {
  watch.answer_record_manager(Operation::create, Status::disk_full);
  // The caller gets 12 for the full disk, and the 18 of the create operation (14) appears in the
  // report alone.
  EXPECT_EQ(table.call(kInsert), "0000012");
  watch.answer_record_manager(Operation::open, Status::io_error);
  EXPECT_EQ(table.call(kInsert), "0000002");
  EXPECT_EQ(table.call(kInsert), "0000000");
  watch.answer_record_manager(Operation::close, Status::io_error);
  EXPECT_EQ(table.call(kClose), kUntouched);
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA11 14 18", "Ovrma11 0 2", "Ovrma11 1 2"));
  // One release for each of the three reports.
  EXPECT_EQ(watch.releases_of("SDAXR31"), 3);
}

TEST_F(OpeningTest, UsesTheFileThatAnotherUserCreatedAMomentEarlier) {
  Workstation other(installation);
  watch.intercept("_BTRV", [&](Arguments arguments) {
    // The other station creates and fills the file just before this one's create is carried out.
    // That create then meets an existing file, which has to be opened and not replaced, or the
    // record would be lost.
    if (RecordManagerView{arguments}.operation() == Operation::create) {
      RawTable(other, kOvrma11).with("0001").call(kInsert);
    }
    return false;
  });
  EXPECT_EQ(table.with("0001").call(kGetEqual), "0000000");
}

TEST_F(OpeningTest, RefusesARecordLengthThatWouldOverrunTheCallersRecord) {
  // The table's record has 70 bytes, so a file with 71 would write one byte past the end of the
  // caller's.
  define_files_as(R"(C:\QORT\DATOS\LONG.DAT)", 71);
  EXPECT_EQ(table.call(kInsert), "0000022");
  EXPECT_THAT(watch.reports, ElementsAre("Ovrma11 0 22"));
}

TEST_F(OpeningTest, ABlankPathGoesOnToTheOpenAndFailsThere) {
  // The lookup accepts the blank path. What comes of it depends on the mode: 12 in the default
  // mode, 11 in a read-only one.
  define_files_as("", 70);
  EXPECT_EQ(table.call(kInsert), "0000012");
  EXPECT_EQ(table.call(kGetEqual, "0000", "00r"), "0000011");
}

TEST_F(OpeningTest, AnUndefinedTagOpensOnlyWhatTheFallbackSupplies) {
  // One answer for each of the two inserts. The first has no fallback in place and ends with 4.
  have_dictionary_answer(Status::key_not_found, 2);
  EXPECT_EQ(table.call(kInsert), "0000004");

  user.common().set(CommonArea::process_name, "Ovrmr02");
  // The fallback takes the tag in argument 1 and gives back the path in 2 and the record length in
  // 3. It learns who asks from the common area, where the name stands only during the call.
  watch.intercept("SDAXR01", [&](Arguments arguments) {
    EXPECT_EQ(trim(user.common()[CommonArea::def_request_name]), "Ovrmr02");
    EXPECT_EQ(as_text(arguments.bytes(1)), "OVRMA11 ");
    put_text(arguments.bytes(2), R"(C:\QORT\DATOS\OTRO.DAT)");
    arguments.as<BinaryWord>(3) = 70;
    return true;
  });
  EXPECT_EQ(table.call(kInsert), "0000000");
  EXPECT_TRUE(exists(R"(C:\QORT\DATOS\OTRO.DAT)"));
  EXPECT_TRUE(is_blank(user.common()[CommonArea::def_request_name]));
  EXPECT_EQ(user.common()[CommonArea::lookup_operation], "000002");
}

TEST_F(OpeningTest, AfterAFailedLookupACloseDeletesNothing) {
  table.call(kInsert);
  table.call(kClose);
  // The earlier open left a path that a close with 9999 could delete. The failed lookup has to
  // clear it, or the close would remove a file that the last call never opened.
  have_dictionary_answer(Status::key_not_found);
  EXPECT_EQ(table.call(kGetFirst), "0000004");
  table.call(kClose, "9999");
  EXPECT_TRUE(exists(R"(C:\QORT\DATOS\OVRMA11.DAT)"));
}

TEST_F(OpeningTest, WaitsForABusyDictionaryUpToALimit) {
  // The first insert gives up at the limit, and the few refusals left over are waited out by the
  // second. Unlike an I/O error, a lock does not end the run.
  have_dictionary_answer(Status::locked, Patience::kGenerousLimit + 3);
  EXPECT_EQ(table.call(kInsert), "0000084");
  EXPECT_EQ(table.call(kInsert), "0000000");
  EXPECT_THAT(watch.reports, ElementsAre("SDAXA02 5 84"));
  EXPECT_FALSE(watch.exit_code);
}

TEST_F(OpeningTest, AFailedDictionaryEndsTheRun) {
  have_dictionary_answer(Status::io_error);
  // The flag is S only while the report is being made, so it has to be checked from inside that
  // call.
  watch.intercept("SDAXR31", [&](Arguments) {
    EXPECT_EQ(user.common()[CommonArea::fatal_report_flag], 'S');
    return false;
  });
  table.call(kGetEqual);
  EXPECT_THAT(watch.reports, ElementsAre("SDAXA02 5 2"));
  EXPECT_THAT(watch.exit_code, ::testing::Optional(::testing::Ne(0)));
  EXPECT_EQ(user.common()[CommonArea::fatal_report_flag], 'N');
  EXPECT_THAT(user.usage_log(), IsEmpty());

  table.call(kGetEqual);
  EXPECT_EQ(table.return_value, VERMALIA_NO_RUN_UNIT);
}

class FileCreatorTest : public TableTest {
 protected:
  FileCreatorTest() {
    // Keeps the data of the latest record manager call, cut to the length given with it, and
    // returns false so that the call still takes place.
    watch.intercept("_BTRV", [this](Arguments arguments) {
      const RecordManagerView call{arguments};
      description = as_text(call.data().first(call.data_length()));
      return false;
    });
  }

  std::string create(std::string_view tag, int record_length = 4258) {
    ResultArgument result;
    user.call("OVRMR01", NameArgument("Caller"), NameArgument(tag),
              Chars<42>(concat(R"(C:\QORT\DATOS\)", tag, ".DAT")), BinaryWord(record_length),
              BinaryWord(4096), result);
    return std::string(result.value());
  }

  std::string description;
};

TEST_F(FileCreatorTest, DescribesTheFileByteForByte) {
  EXPECT_EQ(create("OVRMA03", 125), "00");
  // The record length comes first, low byte in front (125 is 7D 00), then the page size (4096 is
  // 00 10). The literals are split where a digit follows a hex escape, which would otherwise
  // swallow it.
  EXPECT_EQ(description,
            "\x7D\x00\x00\x10\x01\x00"
            "0000"
            "\x00\x00"
            "0000"
            "\x01\x00\x18\x00\x02\x00"
            "0000000000"sv);
  create("OVRMA07", 73);
  EXPECT_EQ(description,
            "\x49\x00\x00\x10\x02\x00    \x20\x00    "
            "\x01\x00\x0D\x00\x02\x00          "
            "\x01\x00\x04\x00\x13\x00          "
            "\x09\x00\x05\x00\x03\x00          "sv);
  create("OVRMA01");
  EXPECT_EQ(description.size(), 336);
  EXPECT_EQ(description.back(), '0');
  create("OVRMA20");
  // This tag gets pages of 16384 bytes, although create() asks for 4096.
  EXPECT_EQ(description.substr(2, 2), "\x00\x40"sv);
  EXPECT_EQ(create("OVRMA54"), "00");
  EXPECT_EQ(description.substr(192),
            "\x01\x00\x04\x00\x13\x00          \x80\x00\x17\x00\x13\x00          "sv);
}

TEST_F(FileCreatorTest, PassesOverUnknownTagsAndReportsAFailure) {
  // A tag has to match as a whole, so OVRMA01A does not pass for OVRMA01. An unknown one counts as
  // success without a call to the record manager.
  for (const auto* tag : {"Ovrma59", "OVRMA46", "OVRMA01A"}) EXPECT_EQ(create(tag), "00");
  EXPECT_THAT(description, IsEmpty());

  EXPECT_EQ(create("OVRMA04"), "00");
  EXPECT_EQ(create("OVRMA04"), "09");
  EXPECT_THAT(watch.reports, ElementsAre("OVRMA04 14 59"));
  const auto log = user.usage_log();
  EXPECT_EQ(log[0][UsageRecord::inserts], 0);
  EXPECT_EQ(log[1][UsageRecord::inserts], 1);  // every call but the first counts as an insert
}

TEST_F(FileCreatorTest, LeavesTheWorkToTheSuitesCreatorWhenThatSucceeds) {
  user.common().set(CommonArea::alt_create_flag, 'S');
  EXPECT_EQ(create("OVRMA03"), "00");
  EXPECT_TRUE(exists(R"(C:\QORT\DATOS\OVRMA03.DAT)"));

  watch.intercept("Sdaxr776", [](Arguments arguments) {
    arguments.as<ResultArgument>(6) = "00";
    return true;
  });
  // The intercepted creator claims success, so no file is made here and no second entry is logged.
  EXPECT_EQ(create("OVRMA05"), "00");
  EXPECT_FALSE(exists(R"(C:\QORT\DATOS\OVRMA05.DAT)"));
  EXPECT_EQ(user.usage_log().size(), 1);
}

}  // namespace
}  // namespace vermalia::testing
