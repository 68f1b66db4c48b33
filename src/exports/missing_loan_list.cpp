/*
 * Sets out a group of movements as one line of fixed columns and appends it to the list. line_of
 * fills the columns, with small helpers joining the parts of dates, loan number and instalment;
 * add opens the file at its first call and then writes. The results of opening and writing are
 * deliberately ignored.
 */
#include "exports/missing_loan_list.h"

#include <utility>

#include "exports/report_parameters.h"
#include "fields/edited.h"

namespace vermalia::exports {
namespace {

using Movement = LoanMovementRecord;

// The gaps around the sums are the places of what only a single movement has.
struct MissingLoanLine : Record<524> {
  // Up to the office code, one blank place separates each column from the next: this one ends at 4
  // and the customer code starts at 5. A wider column means moving those after it.
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<5, 8> customer_code{};
  static constexpr Text<14, 19> loan_number{};
  static constexpr Text<34, 10> date{};
  static constexpr Text<45, 3> module_code{};
  static constexpr Text<49, 2> movement_class{};
  static constexpr Text<52, 6> transaction_number{};
  static constexpr Text<59, 36> instalment{};  // its four codes and two dates
  static constexpr Text<96, 6> operation_code{};
  static constexpr Text<103, 3> office_code{};
  // Sixteen sums of 20 characters, each 21 after the one before: the first starts at 146, the last
  // at 146 + 15 * 21 = 461.
  static constexpr Repeated<146, 16, encoding::Text<20>, 21> sums{};
};

// "20240315" becomes "2024/03/15", the ten characters of the date column.
std::string slashed(std::string_view yyyymmdd) {
  const auto& date = overlay<DateText>(yyyymmdd);
  return concat(date[DateText::year], '/', date[DateText::month], '/', date[DateText::day]);
}

std::string loan_number_of(const Movement& group) {
  return concat(group[Movement::loan_number_1], ' ', group[Movement::loan_number_2], ' ',
                group[Movement::loan_number_3], ' ', group[Movement::loan_number_4]);
}

// Five blanks and two dates of ten characters take 25 of the column's 36 places, which leaves 11
// for the four codes.
std::string instalment_of(const Movement& group) {
  return concat(group[Movement::instalment_code_1], ' ', group[Movement::instalment_code_2], ' ',
                group[Movement::instalment_code_3], ' ',
                slashed(group.text(Movement::instalment_date_1)), ' ',
                group[Movement::instalment_code_4], ' ',
                slashed(group.text(Movement::instalment_date_2)));
}

MissingLoanLine line_of(const Movement& group) {
  using Line = MissingLoanLine;
  Line line;
  line.set(Line::institution_code, group[Movement::institution_code]);
  line.set(Line::customer_code, group[Movement::customer_code]);
  line.set(Line::loan_number, loan_number_of(group));
  line.set(Line::date, slashed(group.text(Movement::date)));
  line.set(Line::module_code, group[Movement::module_code]);
  line.set(Line::movement_class, group[Movement::movement_class]);
  line.set(Line::transaction_number, group[Movement::transaction_number]);
  line.set(Line::instalment, instalment_of(group));
  line.set(Line::operation_code, group[Movement::operation_code]);
  line.set(Line::office_code, group[Movement::office_code]);
  for (size_t place = 0; place < Line::sums.size(); ++place) {
    // One index serves both lists, so the printed order is that of MovementAmounts::amounts, which
    // needs at least as many entries as the line has sums.
    const Money sum = group[Movement::amounts][MovementAmounts::amounts[place]];
    // The picture is 20 characters long, exactly the width of a sum. 123456 cents show as 1,234.56
    // with blanks before them.
    line.set(Line::sums[place], edited("Z,ZZZ,ZZZ,ZZZ,ZZ9.99", sum.cents()));
  }
  // Comes last because it covers the whole line: a line end in any copied field would otherwise
  // split it in two.
  blank_controls(line.bytes());
  return line;
}

}  // namespace

MissingLoanList::MissingLoanList(const Context& context, const ExportNames& names)
    : file_(context.unit, "NOEXISTEN", names.missing_loan_list, line_file(MissingLoanLine::kSize)),
      is_to_be_created_(names.are_safe) {}

void MissingLoanList::add(const Movement& group) {
  // The exchange clears the flag, so only the first group opens the file. With unsafe names the
  // flag starts out false and the file is never opened.
  if (std::exchange(is_to_be_created_, false)) ignore(file_.open_output());
  ignore(file_.write(line_of(group).text()));
}

}  // namespace vermalia::exports
