/*
 * Puts one value into an otherwise blank line, converts the line with `final_line` and compares a
 * single column of the result. The cases cover three report formats, whose rules for blanks, zeros
 * and empty values differ. Whatever the value, the number of separators must stay the same and no
 * control character may remain.
 */
#include "exports/conversion.h"

#include "exports/fixture.h"

namespace vermalia::testing {
namespace {

using namespace exports;

// `offset` counts from 0 in the line before conversion, `column` from 1 in the line after it.
struct Case {
  size_t offset;
  std::string field;
  int column;
  std::string expected;
};

void expect_columns(const ReportFormat& format, size_t length, int separators,
                    const std::vector<Case>& cases) {
  for (const auto& [offset, field, column, expected] : cases) {
    SCOPED_TRACE(field);
    // Replacing as many blanks as the field has characters keeps the line at its full length.
    const std::string line =
        final_line(format, std::string(length, ' ').replace(offset, field.size(), field));
    EXPECT_THAT(column_of(line, column), ElementsAre(expected));
    EXPECT_EQ(std::ranges::count(line, ';'), separators);
    EXPECT_FALSE(has_control_or(line));
  }
}

// "007" stays whole in a text column, while the number "000120" becomes "120" and all zeros become
// nothing. In column 24 only the leading zeros go and the blanks stay.
TEST(Conversion, TextsLoseTheirSpareBlanksAndNumbersTheirLeadingZeros) {
  expect_columns(kRelevantOperations, 8791, 37,
                 {{222, "  AB   CD  ", 19, "AB CD"},
                  {222, "007", 19, "007"},
                  {7, "000120", 4, "120"},
                  {7, "000000", 4, ""},
                  {59, "00000000001500.50", 12, "1500.50"},
                  {59, "00000000000000.50", 12, ".50"},
                  {433, "00 1 0  ", 24, " 1 0  "}});
}

// The limits are exact: ten digits at 402 count as none and eleven are kept; forty zeros at 539
// count as none and 39 are kept.
TEST(Conversion, SomeValuesCountAsNone) {
  expect_columns(kSuspiciousCase, 8791, 29,
                 {{39, "00", 9, ""},
                  {41, "00", 10, ""},
                  {41, "0", 10, "0"},
                  {87, "20260310", 15, ""},
                  {402, "1234567890", 22, ""},
                  {402, "1234567890\t", 22, ""},
                  {402, "12345678901", 22, "12345678901"},
                  {402, "1           3", 22, "1 3"},
                  {539, std::string(40, '0'), 28, ""},
                  {539, std::string(39, '0'), 28, std::string(39, '0')},
                  {579, "0", 29, ""},
                  {579, "0000000", 29, "0000000"}});
}

// One date feeds two columns: 20261105 appears whole in column 2 and as the month 11 in column 3.
TEST(Conversion, AnUnusualOperationKeepsTheZerosOfItsCodes) {
  expect_columns(kUnusualOperation, 8793, 37,
                 {{1, "20261105", 2, "20261105"},
                  {1, "20261105", 3, "11"},
                  {1, "00000005", 2, ""},
                  {9, "000001", 4, "000001"},
                  {28, "00 1  2 ", 7, "00 1  2 "},
                  {533, "00000000", 27, ""}});
}

// Semicolons vanish and line breaks become blanks. "0;019;\n1" gives "19 1", so the zeros on both
// sides of a dropped semicolon count as leading.
TEST(Conversion, NoFieldCanShiftTheColumnsOrSplitTheLine) {
  expect_columns(kUnusualOperation, 8793, 37,
                 {{224, "A ; B", 19, "A  B"},
                  {224, "; A ;", 19, "A "},
                  {224, "A\r\nB\x7F", 19, "A B"},
                  {435, "0;019;\n1", 24, "19 1"},
                  {28, "00;1\r\n;2", 7, "001  2"}});
}

}  // namespace
}  // namespace vermalia::testing
