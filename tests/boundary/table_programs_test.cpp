// Every table program, through its C entry point in the shared library. The cases are written out
// here on purpose, so that they check the declarations instead of repeating them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "qort/host.h"
#include "schema/common_area.h"
#include "schema/service_records.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {
namespace {

// What one table program is expected to do. The name is both the symbol looked up in the library
// and the name of the test.
struct TableCase {
  std::string name;
  // The tag expected in the usage log. It can differ from the name in more than case: OVRMA17 logs
  // OVRMA41.
  std::string usage_tag;
  size_t record_length;
  // How many key pointers the entry point takes between the record and the status. They serve keys
  // 1 and up; a key without one travels in the record.
  size_t key_buffers;
  // Positions count from 1. "+" joins segments, "d" allows duplicates in key 0, "@" lies in place.
  std::string keys;
  // The ranges that an insert turns from tabs into blanks, written like the segments of a key.
  // Empty means that nothing is cleaned.
  std::string cleaned;
  // Whether the table answers 0000009 to a read after the closing call with key number 9999.
  bool deletes;
};

constexpr bool kKeeps = false;
constexpr bool kDeletes = true;

// The pieces of these literals are joined, so the blank at the end of the first line separates two
// keys. Without it they would run together. The result is seven keys: key 0 and one for each of
// the six buffers.
const std::string kRegistrationKeys =
    "1-97 1-24 1-4+25-44 1-4+45-64 1-4+65-72+5-64+73-97 1-4+45-72+1408-1408 "
    "1-4+65-72+4-23+81-91+123-128+25-64+73-80";
const std::string kRegistrationTexts =
    "98-122+132-171+179-258+270-309+355-474+566-625+680-699+902-951+953-1072+1164-1223+1278-1297+"
    "1500-1549+1551-1670+1762-1821+1876-1895+2198-2247";
const std::string kHeaderKeys = "1-20 1-4+21-44+70-88 1-4+89-89+5-24 1-4+62-69+89-89+5-24";
const std::string kCaseKeys = "1-26 1-4+27-50 1-4+51-67 1-4+68-93 1-4+94-101 1-4+102-127";

// The rows copy the strings above, so those have to be defined first: within a file, such objects
// are initialised in order of definition. In the row of OVRMA30, key 0 is bytes 1 to 7 and may
// repeat, and key 1 joins bytes 1 to 4 and 8 to 27 into a buffer of 24 bytes.
const TableCase kCases[] = {
    {"OVRMA01", "Ovrma01", 2312, 6, kRegistrationKeys, kRegistrationTexts, kKeeps},
    {"OVRMA01A", "Ovrma01a", 2312, 6, kRegistrationKeys, kRegistrationTexts, kDeletes},
    {"OVRMA02", "Ovrma02", 171, 0, "1-17", "", kKeeps},
    {"OVRMA03", "Ovrma03", 125, 0, "1-24", "", kKeeps},
    {"OVRMA05", "Ovrma05", 52, 0, "1-23", "", kKeeps},
    {"OVRMA06", "Ovrma06", 132, 2, "1-28 1-4+13-28 1-4+69-108+29-68", "29-108", kKeeps},
    {"OVRMA07", "Ovrma07", 73, 1, "1-13 1-4+9-13", "14-53", kKeeps},
    {"OVRMA08", "Ovrma08", 76, 1, "1-13 1-4+9-13", "14-53", kKeeps},
    {"OVRMA09", "Ovrma09", 73, 1, "1-13 1-4+9-13", "14-53", kKeeps},
    {"OVRMA10", "Ovrma10", 271, 1, "1-18 1-4+12-18", "19-248", kDeletes},
    {"OVRMA11", "Ovrma11", 70, 0, "1-4", "", kDeletes},
    {"OVRMA12", "Ovrma12", 71, 1, "1-11 1-4+7-11", "12-51", kKeeps},
    {"OVRMA13", "Ovrma13", 70, 1, "1-10 1-4+6-10", "11-50", kKeeps},
    {"OVRMA14", "Ovrma14", 73, 1, "1-13 1-4+9-13", "14-53", kKeeps},
    {"OVRMA15", "Ovrma15", 118, 1, "1-18 1-4+19-98", "19-98", kKeeps},
    {"OVRMA16", "Ovrma16", 42, 0, "1-15", "", kKeeps},
    {"OVRMA17", "OVRMA41", 304, 0, "1-31", "", kDeletes},
    {"OVRMA18", "Ovrma18", 272, 0, "1-4", "", kDeletes},
    {"OVRMA19", "Ovrma19", 40, 0, "1-4", "", kDeletes},
    {"OVRMA20", "Ovrma20", 4118, 3, kHeaderKeys, "", kDeletes},
    {"OVRMA21", "Ovrma21", 163, 0, "1-20", "", kDeletes},
    {"OVRMA22", "Ovrma22", 450, 0, "1-20", "", kDeletes},
    {"OVRMA23", "Ovrma23", 403, 0, "1-23", "", kDeletes},
    {"OVRMA24", "Ovrma24", 257, 0, "1-73 1-4+21-73", "", kDeletes},
    {"OVRMA25", "Ovrma25", 290, 0, "1-20", "", kDeletes},
    {"OVRMA26", "Ovrma26", 40, 0, "1-19", "", kDeletes},
    {"OVRMA27", "Ovrma27", 1760, 0, "1-4", "", kDeletes},
    {"OVRMA28", "Ovrma28", 33, 0, "1-4", "", kDeletes},
    {"OVRMA29", "Ovrma29", 477, 0, "1-12", "", kDeletes},
    {"OVRMA30", "Ovrma30", 56, 1, "d1-7 1-4+8-27", "8-30", kKeeps},
    {"OVRMA31", "Ovrma31", 1180, 0, "d1-35 @37-119", "", kDeletes},
    {"OVRMA32", "Ovrma32", 28, 0, "1-4", "", kDeletes},
    {"OVRMA33", "Ovrma33", 118, 2, "1-11 1-4+19-98 1-4+12-18", "19-98", kKeeps},
    {"OVRMA34", "Ovrma34", 981, 2, "1-27 1-4+298-298+13-20+5-12+21-24", "28-297", kKeeps},
    {"OVRMA35", "OVRMA35", 1156, 1, "1-16 1-4+13-16+5-12", "", kKeeps},
    {"OVRMA36", "OVRMA36", 304, 0, "1-31", "", kDeletes},
    {"OVRMA38", "OVRMA38", 845, 0, "1-8", "9-258", kDeletes},
    {"OVRMA39", "OVRMA39", 240, 0, "1-56", "", kDeletes},
    {"OVRMA40", "OVRMA40", 132, 2, "1-28 1-4+13-28 1-4+69-108+29-68", "29-108", kKeeps},
    {"OVRMA41", "OVRMA41", 304, 0, "1-31", "", kDeletes},
    {"OVRMA42", "OVRMA42", 557, 0, "1-4", "", kDeletes},
    {"OVRMA43", "OVRMA43", 304, 0, "1-31", "", kDeletes},
    {"OVRMA44", "OVRMA44", 426, 0, "1-208 1-4+24-212", "", kDeletes},
    {"OVRMA45", "OVRMA45", 40, 0, "1-4", "", kDeletes},
    {"OVRMA46", "Ovrma20", 4118, 3, kHeaderKeys, "", kDeletes},
    {"OVRMA47", "OVRMA47", 163, 0, "1-20", "", kDeletes},
    {"OVRMA48", "Ovrma22", 450, 0, "1-20", "", kDeletes},
    {"OVRMA49", "Ovrma31", 1180, 0, "d1-35 @37-119", "", kDeletes},
    {"OVRMA50", "Ovrma32", 28, 0, "1-4", "", kDeletes},
    {"OVRMA51", "OVRMA51", 131, 1, "1-10 1-4+11-70+5-10", "", kDeletes},
    {"OVRMA52", "OVRMA52", 31, 0, "1-4", "", kDeletes},
    {"OVRMA53", "OVRMA53", 40, 0, "1-4", "", kDeletes},
    {"OVRMA54", "OVRMA54", 4258, 3, kCaseKeys, "", kDeletes},
    {"OVRMA56", "Ovrma56", 610, 0, "1-20", "", kDeletes},
    {"OVRMA59", "Ovrma59", 70, 1, "d1-10 1-4+11-50", "11-50", kKeeps},
    {"OVRMA60", "Ovrma60", 111, 1, "1-11 1-4+12-91", "12-91", kKeeps},
    {"OVRMA61", "Ovrma61", 112, 1, "1-11 1-4+12-91", "12-91", kKeeps},
    {"OVRMA62", "Ovrma62", 111, 1, "1-11 1-4+12-91", "12-91", kKeeps},
    {"OVRMA63", "Ovrma63", 31, 0, "1-10", "", kKeeps},
    {"OVRMA64", "Ovrma64", 107, 0, "1-87", "", kKeeps},
    {"OVRMA65", "Ovrma65", 185, 1, "1-8 1-4+9-58", "9-158", kKeeps},
    {"OVRMA66", "Ovrma66", 645, 0, "1-24", "", kKeeps},
};
// Makes a row that is lost or added by mistake stop the build.
static_assert(std::size(kCases) == 62);

// An empty text gives no parts at all, so a case with nothing to clean has no segments.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// The offset and length of each segment.
std::vector<std::pair<size_t, size_t>> segments_of(const std::string& positions) {
  std::vector<std::pair<size_t, size_t>> segments;
  for (const std::string& range : split(positions, '+')) {
    // Positions are inclusive and count from 1, so 25-44 becomes offset 24 and length 20. The
    // prefix is skipped first, and std::stoul stops at the hyphen by itself.
    const size_t first = std::stoul(range.substr(range.find_first_not_of("d@")));
    segments.emplace_back(first - 1, std::stoul(range.substr(range.find('-') + 1)) - first + 1);
  }
  return segments;
}

// A function pointer needs its number of parameters at compile time, but the case knows it only at
// run time. So this is instantiated for each possible number, and all but the one that matches
// return at once. The comma in decltype makes one void* for every index.
template <size_t... Index>
void call_function(void* function, const std::vector<void*>& arguments,
                   std::index_sequence<Index...>) {
  if (arguments.size() != sizeof...(Index)) return;
  using Function = int (*)(decltype(Index, static_cast<void*>(nullptr))...);
  EXPECT_GE(reinterpret_cast<Function>(function)(arguments[Index]...), 0);
}

// Opens the library on a fresh folder for each test and calls the program under test through its
// plain C signature. call passes raw buffers and returns the status, and read_by_key builds on it
// to fetch a record by one key.
class TableProgramTest : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(entry_point_);
    ASSERT_EQ(qort_open(root.path().c_str(), common_.get()), 0);
  }
  // Also runs after the test that has closed the library itself in order to read the logs.
  void TearDown() override { qort_close(); }

  // Every argument is exactly as long as it has to be, so that the sanitizers see any overrun.
  std::string call(std::string_view code, std::string& record, int key = 0,
                   std::string key_value = {}) {
    std::vector<char> data(record.begin(), record.end());
    std::vector<char> key_buffer(key_value.begin(), key_value.end());
    Chars<5> operation(code);
    Chars<7> status;
    DisplayNumber<4> key_number(key);
    Chars<3> open_mode("000");
    std::vector<void*> arguments{common_.get(), &operation, data.data()};
    // The new places are null, so a key buffer that is not in use is passed as a null pointer.
    arguments.resize(3 + table.key_buffers);
    // Key 1 goes to place 3, right after the record. A key value may be given only for a key that
    // has a buffer.
    if (!key_value.empty()) arguments[2 + key] = key_buffer.data();
    arguments.insert(arguments.end(), {&status, &key_number, &open_mode});
    // Six arguments are fixed and the cases have 0, 1, 2, 3 or 6 key buffers, which gives these
    // five counts. A case with another number would match none of them, and its program would not
    // be called.
    [&]<size_t... Count>(std::index_sequence<Count...>) {
      (call_function(entry_point_, arguments, std::make_index_sequence<Count>()), ...);
    }
    (std::index_sequence<6, 7, 8, 9, 12>());
    // Hands back what the program left in the buffer, which is how the tests see records read and
    // texts cleaned.
    record.assign(data.begin(), data.end());
    return std::string(status.value());
  }

  std::string read_by_key(int key, const std::string& positions, const std::string& stored) {
    // The segments are joined in the order of the key, which need not be the order in the record.
    std::string value;
    for (const auto& [offset, length] : segments_of(positions))
      value += stored.substr(offset, length);
    // Filled with question marks, so that only a real read can make it equal to the stored record.
    std::string record(table.record_length, '?');
    const bool has_buffer = key > 0 && static_cast<size_t>(key) <= table.key_buffers;
    // A key without a buffer starts at the front of the record, unless it is marked as lying in
    // place: @37-119 goes to offset 36. Key 1 of OVRMA24, 1-4+21-73, is put as 57 joined bytes at
    // offset 0.
    const size_t place = positions[0] == '@' ? segments_of(positions)[0].first : 0;
    if (!has_buffer) record.replace(place, value.size(), value);
    EXPECT_EQ(call("00005", record, key, has_buffer ? value : ""), "0000000") << "key " << key;
    return record;
  }

  const TableCase& table = GetParam();
  TemporaryFolder root;

 private:
  void* entry_point_ = dlsym(RTLD_DEFAULT, table.name.c_str());
  std::unique_ptr<CommonArea> common_ = std::make_unique<CommonArea>();
};

// Takes one record through its life: insert, a read by every key, duplicates and closing.
TEST_P(TableProgramTest, StoresReadsByEachKeyAndCloses) {
  std::string record;
  // Gives characters from 33 to 121, so there is no blank or control character, and the tilde
  // written further down, 126, always changes the byte it replaces.
  for (size_t i = 0; i < table.record_length; ++i) record += static_cast<char>(33 + i * i % 89);
  const std::string stored = record;
  ASSERT_EQ(call("00002", record), "0000000");

  const std::vector<std::string> keys = split(table.keys, ' ');
  for (size_t key = 0; key < keys.size(); ++key) {
    EXPECT_EQ(read_by_key(static_cast<int>(key), keys[key], stored), stored) << "key " << key;
  }

  // The same key 0 to its last byte is a duplicate; one byte more is no longer part of it.
  const size_t key_length = segments_of(keys[0])[0].second;
  record[key_length] = '~';
  EXPECT_EQ(call("00002", record), keys[0][0] == 'd' ? "0000000" : "0000005");
  // Now the last byte of the key differs, so the insert must succeed even where duplicates are
  // refused.
  record[key_length - 1] = '~';
  EXPECT_EQ(call("00002", record), "0000000");

  call("00001", record, 9999);
  EXPECT_EQ(call("00012", record), table.deletes ? "0000009" : "0000000");
}

// Compares the whole record, so a byte cleaned outside the listed ranges fails as surely as one
// missed inside them. For OVRMA07, 14-53 means 40 blanks from offset 13, with tabs left everywhere
// else.
TEST_P(TableProgramTest, CleansItsTextsAndLogsItsTag) {
  std::string record(table.record_length, '\t');
  std::string cleaned = record;
  for (const auto& [offset, length] : segments_of(table.cleaned))
    cleaned.replace(offset, length, length, ' ');
  EXPECT_EQ(call("00002", record), "0000000");
  EXPECT_EQ(record, cleaned);

  qort_close();
  const std::string log = contents_of(root.path() / "logs" / "usage.log");
  // Usage records have a fixed size, so the last one is the tail of the log. It is a view into
  // log, which has to outlive it; with a log shorter than one record, substr would throw.
  const auto& last =
      overlay<UsageRecord>(std::string_view(log).substr(log.size() - UsageRecord::kSize));
  EXPECT_EQ(last[UsageRecord::program_tag], padded(table.usage_tag, 20));
  EXPECT_EQ(contents_of(root.path() / "logs" / "errors.log"), "");
}

// Names each test after its program instead of its index, so the names in the table must be
// unique.
INSTANTIATE_TEST_SUITE_P(Each, TableProgramTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return instance.param.name; });

// GoogleTest finds this by its argument type and prints the name instead of the bytes of the case.
[[maybe_unused]] void PrintTo(const TableCase& table, std::ostream* out) { *out << table.name; }

}  // namespace
}  // namespace vermalia::testing
