/*
 * Lays out the printed register: six heading lines for a page, a detail line for a registration
 * and a line for a participant. The structs derived from RegisterLine name the columns by offset
 * and width, and the builders fill them with text already edited to fit. Each finished line is
 * paired with the paper movement that precedes it. Nothing is remembered between calls, so page
 * number and currency name come from the caller.
 */
#include "reports/register_lines.h"

#include "fields/edited.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

constexpr char kPracticeMode = '2';

// The first two lines of the heading.
struct LetterheadLine : RegisterLine {
  static constexpr Text<0, 44> institution_name{};
  static constexpr Text<75, 7> report_name{};
  static constexpr Text<105, 8> page_label{};
  static constexpr Text<117, 5> page{};

  // Covers columns 74 to 82 and so overlaps report_name at 75 to 81; a line can carry one or the
  // other.
  static constexpr Text<74, 9> practice_mark{};
  static constexpr Text<103, 7> date_label{};
};

// The title text has 39 characters in a column of 40, which leaves one blank before the first day
// at 69.
struct TitleLine : RegisterLine {
  static constexpr Text<29, 40> title{};
  static constexpr Text<69, 10> first_day{};
  static constexpr Text<80, 2> until{};
  static constexpr Text<83, 10> last_day{};
};

// From the amount on, the columns touch: 60 + 16 = 76, 76 + 20 = 96, 96 + 9 = 105, and 105 + 17 =
// 122 is the end of the line. The widths of the figures equal the lengths of their patterns in
// detail_line, so change both together.
struct DetailLine : RegisterLine {
  static constexpr Text<0, 10> date{};
  static constexpr Text<11, 25> operation_type{};
  static constexpr Text<37, 6> transaction{};
  static constexpr Text<44, 5> time{};
  static constexpr Text<51, 8> teller{};
  static constexpr Text<60, 16> amount{};
  static constexpr Text<76, 20> currency{};
  static constexpr Text<96, 9> exchange_rate{};
  static constexpr Text<105, 17> local_amount{};
};

// The parts have 76 and 46 characters, together the full 122, and the second starts at the
// currency column.
constexpr std::string_view kColumnTitles =
    "   FECHA       TIPO DE OPERACION     TRANSAC HORA OPERADOR IMPORTE ORIGINAL "
    "       MONEDA         CAMBIO  IMPORTE EN SOLES";

struct ParticipantLine : RegisterLine {
  static constexpr Text<5, 13> label{};
  static constexpr Char<18> colon{};
  static constexpr Text<20, 36> name{};
  static constexpr Text<56, 44> address{};
  static constexpr Text<101, 2> document_type{};
  static constexpr Text<104, 18> document_number{};
};

// Must follow the numeric order of Role, because participant_line uses the role as the index.
constexpr std::array<std::string_view, kRoles.size()> kRoleLabels{"Ejecutante", "Ordenante",
                                                                  "Beneficiario"};

// Blanks one character at most: "05" becomes " 5", but "00123" becomes " 0123". The text must not
// be empty.
std::string first_zero_blanked(std::string text) {
  if (text.front() == '0') text.front() = ' ';
  return text;
}

// The pattern also fixes the scale: 375000 in "ZZZ.ZZZZZ" reads 3.75000. Page 10,000 has five
// digits for the four places of "Z,ZZZ" and prints as five stars.
std::string figure(std::string_view pattern, int64_t number) {
  return fits_pattern(pattern, number) ? edited(pattern, number) : std::string(pattern.size(), '*');
}

std::string hour_and_minute(std::string_view hhmmsscc) {
  return concat(hhmmsscc.substr(0, 2), ':', hhmmsscc.substr(2, 2));
}

// No run of blanks is longer than two.
std::string closed_up(std::string_view text) {
  std::string closed;
  for (const char c : text) {
    // A blank is dropped when two already stand at the end, so three blanks between words shrink
    // to two while single ones stay.
    if (c != ' ' || !closed.ends_with("  ")) closed += c;
  }
  return closed;
}

std::string full_name(const PersonBlock& person) {
  const std::string_view first = person[PersonBlock::first_surname];
  const std::string_view second = person[PersonBlock::second_surname];
  const std::string_view given = person[PersonBlock::given_names];
  // Without surnames the joining blanks would push the given names to the right.
  if (is_blank(first) && is_blank(second)) return std::string(given);
  return closed_up(concat(first, ' ', second, ' ', given));
}

RegisterLine upper_letterhead(const CommonArea& common, int64_t page) {
  LetterheadLine line;
  line.set(LetterheadLine::institution_name, common[CommonArea::heading_name]);
  line.set(LetterheadLine::report_name, kRegisterName);
  line.set(LetterheadLine::page_label, "PAGINA.-");
  line.set(LetterheadLine::page, figure("Z,ZZZ", page));
  return line;
}

RegisterLine lower_letterhead(const CommonArea& common) {
  LetterheadLine line;
  // The heading name continues here from offset 44, where the column of the upper line ends.
  line.set(LetterheadLine::institution_name,
           common[CommonArea::heading_name].substr(LetterheadLine::institution_name.kWidth));
  if (common[CommonArea::path_mode] == kPracticeMode) {
    line.set(LetterheadLine::practice_mark, "PRACTICAS");
  }
  line.set(LetterheadLine::date_label, "FECHA.-");
  return line;
}

RegisterLine title(const Period& period) {
  TitleLine line;
  line.set(TitleLine::title, "REGISTRO DE OPERACIONES EN EFECTIVO DEL");
  line.set(TitleLine::first_day, first_zero_blanked(with_slashes(period.first_day)));
  line.set(TitleLine::until, "AL");
  line.set(TitleLine::last_day, first_zero_blanked(with_slashes(period.last_day)));
  return line;
}

}  // namespace

std::array<PrintedLine, 6> heading_lines(const CommonArea& common, const Period& period,
                                         int64_t page) {
  RegisterLine rule;
  rule.fill('-');
  RegisterLine column_titles;
  column_titles.set_text(kColumnTitles);
  // Counting the new page as one line, the advances give 1 + 1 + 2 + 2 + 1 + 1 = 8, which is
  // kHeadingHeight. Keep the two in step.
  return {{{upper_letterhead(common, page), Advance::new_page},
           {lower_letterhead(common), Advance::one_line},
           {title(period), Advance::two_lines},
           {rule, Advance::two_lines},
           {column_titles, Advance::one_line},
           {rule, Advance::one_line}}};
}

PrintedLine detail_line(const RegistrationRecord& registration, std::string_view currency_name) {
  DetailLine line;
  line.set(DetailLine::date, first_zero_blanked(operation_date_of(registration)));
  line.set(DetailLine::operation_type, registration[R::operation_type_description]);
  line.set(DetailLine::transaction,
           first_zero_blanked(std::string(registration.text(R::transaction_number))));
  line.set(DetailLine::time,
           first_zero_blanked(hour_and_minute(registration.text(R::operation_time))));
  // At least six digits are shown, so user 123 appears as 000123 after two blanks.
  line.set(DetailLine::teller, edited("ZZ999999", registration[R::user_id]));
  line.set(DetailLine::amount,
           figure("Z,ZZZ,ZZZ,ZZZ.ZZ", registration[R::transaction_amount].cents()));
  line.set(DetailLine::currency, currency_name);
  line.set(DetailLine::exchange_rate, figure("ZZZ.ZZZZZ", registration[R::exchange_rate].scaled));
  line.set(DetailLine::local_amount,
           figure("ZZ,ZZZ,ZZZ,ZZZ.ZZ", registration[R::local_amount].cents()));
  return {line, Advance::two_lines};
}

PrintedLine participant_line(const RegistrationRecord& registration, Role role) {
  const PersonBlock person = registration.person(role);
  ParticipantLine line;
  line.set(ParticipantLine::label, kRoleLabels[static_cast<size_t>(role)]);
  line.set(ParticipantLine::colon, ':');
  line.set(ParticipantLine::name, full_name(person));
  line.set(ParticipantLine::address, person[PersonBlock::address]);
  line.set(ParticipantLine::document_type, registration.document(role)[IdentityDocument::type]);
  line.set(ParticipantLine::document_number, registration.document(role)[IdentityDocument::number]);
  return {line, Advance::one_line};
}

}  // namespace vermalia::reports
