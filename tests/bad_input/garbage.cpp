/*
 * Spoils valid bytes in place, without changing their length. Each pass of damage draws one kind
 * of harm by weight, looks for a field that suits it, and writes noise, fillers, dates, amounts or
 * digits over it. One seeded engine makes the choices, so adding or reordering a draw changes
 * whatever the seed produces afterwards.
 */
#include "bad_input/garbage.h"

#include <vector>

namespace vermalia::testing {
namespace {

using namespace std::string_view_literals;

constexpr size_t kFieldWidths[] = {1, 1, 1, 2, 2, 3, 4, 4, 5, 6, 8, 8, 15, 20, 40, 100};

// Each is repeated over the whole field.
constexpr std::string_view kFillers[] = {
    " ",    "0",    "9",    "9",       "\0"sv, "\xFF", "\x99", "\x7F", "\x80", "\xFF\x7F",
    "\n",   "\r\n", "\x1A", "\x1B",    "\\",   "/",    ".",    ":",    "..\\", "../",
    "\\..", "/..",  "D:\\", "\\\\a\\", ";",    "|",    "\"",   "-",    "%n%s", "$(a)`&<>",
    "S",    "N",    "W",    "a ",      " a",   "p",    "y",    "*",    "\xD1", "'"};

// The last ones are real days, as far off as can be or just outside the month.
constexpr std::string_view kDates[] = {"00000000", "99999999", "        ", "20260230", "20261301",
                                       "20260300", "20260399", "20260015", "2026031A", "00000101",
                                       "31129999", "00010101", "99991231", "16010101", "20240229",
                                       "20260228", "20260401", "20260310"};

// All are kWidth bytes long, and a value listed twice is drawn twice as often. The texts with zero
// bytes need sv, because a view built from a plain literal would end at its first zero.
constexpr std::string_view kAmounts[] = {
    "\x99\x99\x99\x99\x99\x99\x99\x9C",   "\x99\x99\x99\x99\x99\x99\x99\x9C",
    "\x99\x99\x99\x99\x99\x99\x99\x9D",   "\x49\x99\x99\x99\x99\x99\x99\x9F",
    "\x00\x00\x00\x00\x00\x00\x00\x0D"sv, "\x00\x00\x00\x00\x00\x00\x00\x1C"sv,
    "\x00\x00\x00\x00\x90\x00\x00\x0D"sv, "\x00\x00\x00\x00\x90\x00\x00\x0C"sv,
    "\x00\x00\x00\x0A\xBC\x00\x00\x0C"sv, "\x99\x99\x99\x99\x99\x99\x99\x99"};

constexpr size_t kWidth = 8;  // of a date, and of a packed amount

// The year may come first or last: 20260310 passes by its 2026 and a month that starts with 0, and
// 01022026 by its last four digits.
bool looks_like_a_date(std::string_view text) {
  const auto is_year = [](std::string_view year) { return year >= "1940" && year <= "2030"; };
  return std::ranges::all_of(text, is_digit) &&
         ((is_year(text.substr(0, 4)) && text[4] <= '1') || is_year(text.substr(4)));
}

bool looks_like_an_amount(std::string_view text) {
  // The last half byte must be C or D, the packed signs for plus and minus; masking with 0x0E
  // drops the bit in which they differ.
  return text.front() == '\0' && (text.back() & 0x0E) == 0x0C;
}

std::vector<Bytes> fields_where(Bytes bytes, bool (*looks_right)(std::string_view)) {
  std::vector<Bytes> fields;
  // The window moves on by one byte at a time, so the fields found may overlap. They are views,
  // and writing to one changes the bytes.
  for (size_t at = 0; at + kWidth <= bytes.size(); ++at) {
    if (bytes[at] != ' ' && looks_right({&bytes[at], kWidth})) {
      fields.push_back(bytes.subspan(at, kWidth));
    }
  }
  return fields;
}

void repeat_over(Bytes field, std::string_view filler) {
  for (size_t i = 0; i < field.size(); ++i) field[i] = filler[i % filler.size()];
}

}  // namespace

void Garbage::damage(Bytes bytes) {
  // below(0) would divide by zero.
  if (bytes.empty()) return;
  do {
    damage_once(bytes);
  } while (one_in(2));
}

void Garbage::damage_once(Bytes bytes) {
  // Of the 32 kinds, 2 put noise in one field, 4 go for dates, 6 for amounts, 6 for digits and 12
  // for fillers.
  const size_t kind = below(32);
  if (kind == 0) return fill_with_noise(bytes);
  if (kind == 1) return repeat_over(bytes.subspan(below(bytes.size())), one_of(kFillers));
  if (kind < 4) return fill_with_noise(some_field(bytes));
  if (kind < 8) return spoil_dates(bytes);
  if (kind < 14) return spoil_amounts(bytes);
  if (kind < 20)
    return spoil_digits(one_in(4) ? bytes.subspan(below(bytes.size())) : some_field(bytes));
  repeat_over(some_field(bytes), one_of(kFillers));
}

void Garbage::spoil_dates(Bytes bytes) {
  const std::vector<Bytes> dates = fields_where(bytes, looks_like_a_date);
  put_text(dates.empty() ? some_field(bytes) : one_of(dates), one_of(kDates));
}

// All of them at once make the sums overflow.
void Garbage::spoil_amounts(Bytes bytes) {
  std::vector<Bytes> amounts = fields_where(bytes, looks_like_an_amount);
  if (amounts.empty()) return spoil_digits(some_field(bytes));
  if (one_in(2)) amounts = {one_of(amounts)};
  const std::string_view amount = one_of(kAmounts);
  for (const Bytes field : amounts) put_text(field, amount);
}

// Numbers stay numbers: they become other codes, or the largest that fit.
void Garbage::spoil_digits(Bytes bytes) {
  // Four of the thirteen are nines, and one digit serves the whole span, so 20260310 may become
  // 99999999.
  const char digit = one_of("0123456789999"sv);
  std::ranges::replace_if(bytes, is_digit, digit);
}

void Garbage::fill_with_noise(Bytes bytes) {
  for (char& byte : bytes) byte = static_cast<char>(random_());
}

// Mostly from the start of a word or from within one, since most blanks are only padding.
Bytes Garbage::some_field(Bytes bytes) {
  const bool takes_starts_only = one_in(2);
  std::vector<size_t> places;
  for (size_t at = 0; at < bytes.size(); ++at) {
    const bool starts_word = at == 0 || bytes[at - 1] == ' ';
    if (bytes[at] != ' ' && (starts_word || !takes_starts_only)) places.push_back(at);
  }
  // One time in six, or when all is blank, the blanks may be hit too.
  const size_t at = places.empty() || one_in(6) ? below(bytes.size()) : one_of(places);
  return bytes.subspan(at, std::min(one_of(kFieldWidths), bytes.size() - at));
}

}  // namespace vermalia::testing
