/*
 * Checks what printing a register leaves in the spool: a catalogue of jobs with one header per
 * path mode, a file of lines for each job, and a link from the job to its text file. Each test
 * starts with one stored deposit, prints, and reads the files back through Office. The later tests
 * intercept record manager or dictionary calls to show how job numbers are kept, and that the text
 * file is written even when no job can be made.
 */
#include "reports_fixture.h"

namespace vermalia::testing {
namespace {

using namespace std::string_literals;
using ::testing::SizeIs;

std::string header(char mode, char last_number) {
  // The s suffix keeps the zero bytes, at which a plain literal would end. Numbers are packed two
  // digits to a byte with a closing F, so '\x1F' as last_number means job 1.
  return concat("00", mode, "00000000", padded("", 100), "\0\0\0\x0F\0\0\0\0\x0F\0\0\0\0"s,
                last_number, "\0\0\x0F\0\0\0\0\x0F\0\0\0\0\x0F"s, "000", padded("", 46), "00001",
                padded("", 8), "00000000");
}

struct Spool : ::testing::Test, Office {
  Spool() { store(deposit(10)); }

  std::vector<std::string> catalogue_keys() {
    std::vector<std::string> keys = spool_catalogue();
    // The first 11 characters are the key: three for the path mode and eight for the job number,
    // which is zero in a header.
    for (std::string& key : keys) key.resize(11);
    return keys;
  }

  // Has the dictionary answer so for one tag.
  void define(std::string_view tag, std::string_view path, int record_length) {
    // The lambda copies the views, not their text, so tag and path must outlive the interception;
    // string literals do.
    watch.intercept("SDAXA02", [=](Arguments arguments) {
      auto& definition = arguments.as<FileDefinitionRecord>(2);
      // False lets the call go on to the real dictionary; true means that it has been answered
      // here.
      if (!holds(definition[FileDefinitionRecord::tag], tag)) return false;
      definition.set(FileDefinitionRecord::path, path);
      definition.set(FileDefinitionRecord::record_length, record_length);
      definition.set(FileDefinitionRecord::page_size, 4096);
      arguments.as<StatusArgument>(3) = 0;
      return true;
    });
  }

  // Changes every header record on its way into the catalogue.
  void store_headers_with(size_t offset, const std::string& bytes) {
    watch.intercept("_BTRV", [=](Arguments arguments) {
      const RecordManagerView call{arguments};
      const bool is_stored =
          call.operation() == Operation::insert || call.operation() == Operation::update;
      // A header is told from a job by its number, eight zeros after the three characters of the
      // path mode.
      if (is_stored && call.data_length() == 208 &&
          as_text(call.data()).substr(3, 8) == "00000000") {
        bytes.copy(&call.data()[offset], bytes.size());
      }
      return false;
    });
  }
};

TEST_F(Spool, TheFirstJobMakesTheCatalogueAndEntersItself) {
  common.set(CommonArea::user_id, 12345678);
  common.set(CommonArea::station_id, 42);
  common.set(CommonArea::spool_code, "ABCD");
  // The area is filled so that the final check can tell that the run blanked it.
  common.fill(CommonArea::error_report_area, 'x');
  print_register();

  // The numbers set above return packed: station 42 ends in \x04\x2F, and user 12345678 becomes
  // \x01\x23\x45\x67\x8F.
  const std::string job =
      concat("00100000001", padded("REGISTRO", 100), "\0\0\0\x1F"s, "\0\0\0\x01\x0F"s,
             "\x02\x02\x60\x32\x0F", "\x01\x03\x0F", "\0\0\0\x04\x2F"s, "\x01\x23\x45\x67\x8F",
             "101ABCD", padded(R"(C:\QORT\DATOS\00000001.1)", 42), "10122OVRMT02 00000000");
  // In key order the job stands between the headers. Header 1 has moved on to number 1, while
  // header 2 still shows 0.
  EXPECT_THAT(spool_catalogue(), ElementsAre(header('1', '\x1F'), job, header('2', '\x0F')));
  EXPECT_THAT(spool_links(),
              ElementsAre(padded(
                  R"(00100000001C:\QORT\TEXTOS\12345678\REGISTRO_20_03_2026_10_30_45_00)", 96)));
  EXPECT_TRUE(is_blank(common[CommonArea::error_report_area]));
}

TEST_F(Spool, CreatesItsFilesWithTheirKeys) {
  std::vector<std::string> descriptions;
  watch.intercept("_BTRV", [&](Arguments arguments) {
    const RecordManagerView call{arguments};
    if (call.operation() == Operation::create) descriptions.emplace_back(as_text(call.data()));
    return false;
  });
  print_register();

  // Lengths are stored low byte first: \x42\x01 is 0x142, or 322, the length of a line record, and
  // \0\x10 is the page size 4096.
  const auto file = [](const std::string& length, char keys) {
    return concat(length, "\0\x10"s, keys, '\0', "0000\x20\0"s, "0000");
  };
  const auto segment = [](char position, char length, char flags) {
    return concat(position, '\0', length, '\0', flags, '\0', "0000000000");
  };
  EXPECT_THAT(descriptions,
              ElementsAre(concat(file("\xD0\0"s, 2), segment(1, 11, 2), segment(1, 3, 19),
                                 segment('\x8F', 8, 19), segment(4, 8, 3)),
                          concat(file("\x60\0"s, 1), segment(1, 11, 3)),
                          concat(file("\x42\x01", 1), segment(1, 13, 3))));
}

TEST_F(Spool, EachPathModeNumbersItsOwnJobs) {
  for (const char mode : {'1', '2', '1'}) {
    common.set(CommonArea::path_mode, mode);
    print_register();
  }
  // The second run in mode 1 takes number 2, although a job of mode 2 was made in between.
  EXPECT_THAT(catalogue_keys(), ElementsAre("00100000000", "00100000001", "00100000002",
                                            "00200000000", "00200000001"));
  EXPECT_THAT(spool_lines("00000001.2"), SizeIs(10));
  EXPECT_THAT(watch.reports, IsEmpty());
}

TEST_F(Spool, ThePrintWidthChoosesThePageLength) {
  const auto positions = [&] { return common.text().substr(1340, 24); };
  // Read as three pairs of four digits, the first is the one in use. Width 122 copies the second
  // pair over it, 0003 and 0060, and width 121 the third, 0005 and 0008.
  put_text(common.bytes().subspan(1340, 24), "000100020003006000050008");
  common.set(CommonArea::print_width, 122);
  print_register();
  EXPECT_EQ(positions(), "000300600003006000050008");

  common.set(CommonArea::print_width, 121);
  print_register();
  EXPECT_EQ(positions(), "000500080003006000050008");
  EXPECT_THAT(lines_of(register_text()), SizeIs(28)) << "a heading before each of the four lines";
}

// Three runs give jobs 1, 2 and 4. The lost header is the sole failure reported; three locked
// reads are simply repeated, and the duplicate answer makes the third run pass over number 3.
TEST_F(Spool, OutlastsALockALostHeaderAndANumberInUse) {
  watch.answer_record_manager(Operation::insert, Status::io_error, 1, 208);
  print_register();
  watch.answer_record_manager(Operation::get_equal, Status::locked, 3, 208);
  print_register();
  watch.answer_record_manager(Operation::insert, Status::duplicate_key, 1, 208);
  print_register();
  EXPECT_THAT(catalogue_keys(), ElementsAre("00100000000", "00100000001", "00100000002",
                                            "00100000004", "00200000000"));
  EXPECT_THAT(watch.reports, ElementsAre("SRIKA01 2 2"));
}

TEST_F(Spool, GivesUpOnANumberThatNeverMovesOn) {
  // In header() the text "00001" begins at offset 187, so this turns its last three digits into
  // zeros. The second run then meets the number of the first job again and gives up with a
  // duplicate key.
  store_headers_with(189, "000");
  print_register();
  print_register();
  EXPECT_THAT(catalogue_keys(), ElementsAre("00100000000", "00100000001", "00200000000"));
  EXPECT_THAT(spool_lines(), SizeIs(10));
  EXPECT_THAT(watch.reports, ElementsAre("SRIKA01 2 5"));
}

TEST_F(Spool, WithoutAJobTheTextFileIsStillWritten) {
  print_register();
  const auto catalogue = catalogue_keys();
  const auto locked = [&] {
    watch.answer_record_manager(Operation::get_equal, Status::locked, 1'000'000, 208);
  };
  const auto changed = [&] {
    watch.answer_record_manager(Operation::update, Status::conflict, 1, 208);
  };
  // A report names the file, the operation and the status: 5 84 is a get_equal on a locked record,
  // 3 80 an update in conflict. Mode 3 has no header, hence its two reports. An empty path, the
  // name JOBS.DAT and the overlong name stop the job without any report.
  const struct {
    std::function<void()> obstacle;
    std::vector<std::string> reports;
  } cases[] = {
      {locked, {"SRIKA01 5 84"}},
      {changed, {"SRIKA01 3 80"}},
      {[&] { common.set(CommonArea::path_mode, '3'); }, {"SRIKA01 2 5", "SRIKA01 5 4"}},
      {[&] { define("SRIKA02", "", 322); }, {}},
      {[&] { define("SRIKA01", R"(C:\QORT\DATOS\JOBS.DAT)", 208); }, {}},
      {[&] { define("SRIKA01", R"(C:\QORT\DATOS\1234567890123456SRIKA01.DAT)", 208); }, {}},
      {[&] { define("SRIKA01", R"(C:\QORT\DATOS\SRIKA01.DAT)", 209); }, {"SRIKA01 0 22"}},
      {[&] { define("SRIKA02", R"(C:\QORT\DATOS\SRIKA02.DAT)", 323); }, {"SRIKA02 0 22"}},
      {[&] { define("SRIKA03", R"(C:\QORT\DATOS\SRIKA03.DAT)", 97); }, {"SRIKA03 0 22"}}};
  // Without a job the print width chooses no new length, so this one stays in use and splits the
  // four lines over two pages.
  common.set(CommonArea::print_positions[1], 11);
  for (const auto& blocked : cases) {
    SCOPED_TRACE(&blocked - cases);
    blocked.obstacle();
    print_register();
    // Both interceptions and the path mode are reset so that the next case meets its own obstacle
    // alone.
    watch.intercept("_BTRV", {});
    watch.intercept("SDAXA02", {});
    common.set(CommonArea::path_mode, '1');

    // Taking the reports out also empties the list for the next case.
    EXPECT_EQ(std::exchange(watch.reports, {}), blocked.reports);
    EXPECT_THAT(lines_of(register_text()), SizeIs(16)) << "two pages of the length left in use";
    EXPECT_EQ(catalogue_keys(), catalogue);
    EXPECT_THAT(spool_lines(), SizeIs(10));
  }
}

}  // namespace
}  // namespace vermalia::testing
