/*
 * Exercises the host's local files through the FilesFixture: a program's `C:\` path is opened with
 * a layout, records are written and read back, and the bytes are then checked on disk beneath
 * `drive`. The same cases run over line, fixed-record and indexed layouts where the answer must
 * not depend on the layout. Statuses keep apart what is absent from what failed, and a failed step
 * must leave no trace.
 */
#include <gmock/gmock.h>

#include "files_fixture.h"
#include "host/files/numbered_files.h"

namespace qort {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;
using Files = FilesFixture;

// The second number is the record length in bytes: a read through kLines gives 6 bytes, whatever
// the length of the line.
constexpr vermalia_file_layout kLines{VERMALIA_FILE_LINES, 6};
constexpr vermalia_file_layout kRecords{VERMALIA_FILE_RECORDS, 4};
constexpr vermalia_file_layout kIndexed{VERMALIA_FILE_INDEXED, 4, 2};

TEST_F(Files, LinesLoseOnlyTheirTrailingBlanks) {
  // The old text is longer than the new, so any of it that output failed to discard would show
  // after the last line.
  write_file(drive / "a.txt", "what an earlier run left, which is longer than the new text");
  LocalFile* file = open(R"(C:\A.TXT   )", kLines, VERMALIA_OPEN_OUTPUT);
  for (const auto& line : {" \xA4\0z  "s, "      "s, "a\nb\r"s, "a longer line"s}) {
    EXPECT_EQ(use(file, VERMALIA_FILE_WRITE, line), VERMALIA_FILE_OK);
  }
  // A file opened for output cannot be read, and the failed read must not disturb what was
  // written.
  EXPECT_EQ(use(file, VERMALIA_FILE_READ_NEXT, "      "), VERMALIA_FILE_FAILED);
  EXPECT_EQ(files.close(file), VERMALIA_FILE_OK);

  EXPECT_EQ(contents_of(drive / "a.txt"), " \xA4\0z\r\n\r\na\nb\r\r\na longer line\r\n"s);
  // Short lines come back padded to 6 with blanks, and "a longer line" is cut to "a long", its
  // rest not returned as another record.
  EXPECT_THAT(read_on(open(R"(c:\a.txt)", kLines, VERMALIA_OPEN_INPUT), 6),
              ElementsAre(" \xA4\0z  "s, "      ", "a\nb\r  ", "a long"));
}

TEST_F(Files, RecordsHoldAnyBytesAndACutOneIsAFailure) {
  LocalFile* file = open(R"(C:\r)", kRecords, VERMALIA_OPEN_OUTPUT);
  use(file, VERMALIA_FILE_WRITE, "\r\n  ");
  use(file, VERMALIA_FILE_WRITE, "\0\x1A\xFF."s);
  EXPECT_EQ(use(file, VERMALIA_FILE_WRITE, "abc"), VERMALIA_FILE_FAILED);
  files.close(file);
  EXPECT_THAT(read_on(open(R"(C:\r)", kRecords, VERMALIA_OPEN_INPUT), 4),
              ElementsAre("\r\n  ", "\0\x1A\xFF."s));

  // Two records make 8 bytes; at 7 the second has only 3 of its 4, which must be a failure and not
  // the end of the file.
  std::filesystem::resize_file(drive / "r", 7);
  EXPECT_THAT(read_on(open(R"(C:\r)", kRecords, VERMALIA_OPEN_INPUT), 4),
              ElementsAre("\r\n  ", "failed"));
}

TEST_F(Files, OpeningTellsAbsentFromUnusableAndMakesNothingElse) {
  for (const auto& layout : {kLines, kRecords, kIndexed}) {
    EXPECT_EQ(try_open(R"(C:\none.dat)", layout, VERMALIA_OPEN_INPUT), VERMALIA_FILE_ABSENT);
    EXPECT_EQ(try_open(R"(C:\none\a.dat)", layout, VERMALIA_OPEN_OUTPUT), VERMALIA_FILE_ABSENT);
    EXPECT_EQ(try_open(R"(C:\)", layout, VERMALIA_OPEN_INPUT), VERMALIA_FILE_FAILED);
    EXPECT_EQ(try_open(R"(C:\..\a.dat)", layout, VERMALIA_OPEN_OUTPUT), VERMALIA_FILE_FAILED);
  }
  EXPECT_EQ(try_open(R"(C:\none.dat)", kIndexed, VERMALIA_OPEN_UPDATE), VERMALIA_FILE_ABSENT);
  EXPECT_EQ(try_open(R"(C:\own.idx)", kIndexed, VERMALIA_OPEN_OUTPUT), VERMALIA_FILE_FAILED);
  // None of the refused opens, even those for output, may leave a file or folder.
  EXPECT_TRUE(std::filesystem::is_empty(drive));
}

TEST_F(Files, AFullDiskFailsTheCloseAtTheLatest) {
  for (const auto& layout : {kLines, kRecords, kIndexed}) {
    LocalFile* file = open(R"(C:\full.dat)", layout, VERMALIA_OPEN_OUTPUT);
    FileStatus closed = VERMALIA_FILE_OK;
    {
      const FullDisk full(9);
      // Write results are ignored, since a layout may report the full disk at a write or only at
      // the close.
      for (const char* record : {"aaaa", "bbbb", "cccc"}) use(file, VERMALIA_FILE_WRITE, record);
      closed = files.close(file);
    }
    EXPECT_EQ(closed, VERMALIA_FILE_FAILED);
  }
  // The indexed layout ran last. Each record takes 6 bytes with its line end, so a second would
  // need 12 of the 9 allowed.
  EXPECT_EQ(contents_of(drive / "full.dat"), "aaaa\r\n") << "a data part holds only whole records";
}

TEST_F(Files, AreRenamedAndRemovedButFoldersAreNot) {
  EXPECT_EQ(files.create_folder(R"(C:\a\b)"), VERMALIA_FILE_ABSENT);
  EXPECT_EQ(files.create_folder(R"(C:\A)"), VERMALIA_FILE_OK);
  EXPECT_EQ(files.create_folder(R"(C:\a)"), VERMALIA_FILE_OK);
  write_file(drive / "new", "new");
  write_file(drive / "final", "old");
  EXPECT_EQ(files.create_folder(R"(C:\new)"), VERMALIA_FILE_FAILED);

  // The folder `a` exists, so it is the move into another folder that is refused; within one
  // folder, a rename replaces an existing file.
  EXPECT_EQ(files.rename(R"(C:\new)", R"(C:\a\final)"), VERMALIA_FILE_FAILED);
  EXPECT_EQ(files.rename(R"(C:\a)", R"(C:\b)"), VERMALIA_FILE_FAILED);
  EXPECT_EQ(files.rename(R"(C:\new)", R"(C:\FINAL)"), VERMALIA_FILE_OK);
  EXPECT_EQ(contents_of(drive / "final"), "new");
  EXPECT_EQ(files.rename(R"(C:\new)", R"(C:\final)"), VERMALIA_FILE_ABSENT);

  EXPECT_EQ(files.remove(R"(C:\a)"), VERMALIA_FILE_FAILED);
  EXPECT_EQ(files.remove(R"(C:\final)"), VERMALIA_FILE_OK);
  EXPECT_EQ(files.remove(R"(C:\final)"), VERMALIA_FILE_ABSENT);
}

TEST_F(Files, AnAppendThatDoesNotFitLeavesNothingBehind) {
  NumberedFiles numbered(root_folder, "drives/c", ".log");
  const Descriptor log = numbered.create_next().file;
  bool first = false;
  bool second = true;
  {
    // "1234" fits in 6 bytes, but "5678" would reach 8, and no part of it may stay.
    const FullDisk full(6);
    first = log.append("1234");
    second = log.append("5678");
  }
  EXPECT_TRUE(first && !second);
  EXPECT_EQ(contents_of(drive / "00000001.log"), "1234");
}

}  // namespace
}  // namespace qort
