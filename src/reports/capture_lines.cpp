/*
 * Lays out the lines of the operations file and the entries of the participants file. The fields
 * are set in a record at fixed offsets; `in_form` then blanks unwanted bytes, puts in the form's
 * separators and, for an entry, cuts the occupation to the form's width. A vacant entry takes the
 * same way as a filled one, so within one form both have the same length, which the slots of the
 * participants record depend on.
 */
#include "reports/capture_lines.h"

#include "fields/edited.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;
using P = PersonBlock;

constexpr std::string_view kOtherOperationType = "99";

// Offsets count from 0, and a separator sits right behind each field: the sequence takes bytes 0
// to 7 and its separator byte 8. Whoever moves or widens a field must change `kSeparators` with
// it, or a separator overwrites data.
struct OperacioLine : Record<kOperationLineWidth> {
  static constexpr Text<0, 8> sequence{};
  static constexpr Text<9, 10> date{};
  static constexpr Repeated<20, 3, encoding::Text<2>, 3> location_codes{};
  static constexpr Text<29, 6> funds_type{};
  static constexpr Text<36, 6> operation_type{};
  static constexpr Text<43, 60> operation_type_text{};
  static constexpr Text<104, 6> funds_origin{};
  static constexpr Text<111, 60> funds_text{};
  static constexpr Text<172, 6> currency{};
  static constexpr Text<179, 19> amount{};

  static constexpr size_t kSeparators[] = {8, 19, 22, 25, 28, 35, 42, 103, 110, 171, 178, 198};
};

// An entry at its widest. A form with a shorter occupation closes the gap after it.
struct PersonasEntry : Record<560> {
  static constexpr Char<1> is_filled{};
  static constexpr Text<3, 6> roles{};
  static constexpr Char<10> person_type{};
  static constexpr Text<12, 6> document_code{};
  static constexpr Text<19, 20> document_number{};
  // Bytes 40 to 59, between the two separators ahead of this field, belong to a field that is not
  // set here.
  static constexpr Text<61, 20> occupation{};
  static constexpr Text<82, 160> first_surname{};
  static constexpr Text<243, 40> second_surname{};
  static constexpr Text<284, 40> given_names{};
  static constexpr Text<325, 6> nationality{};
  static constexpr Text<332, 150> address{};
  static constexpr Repeated<483, 3, encoding::Digits<2>, 3> location_codes{};
  static constexpr Text<492, 20> phone{};
  static constexpr Text<513, 15> involved_entity{};
  static constexpr Text<529, 30> account_number{};

  // These two overlay the named fields on either side of the occupation: 61 + 20 + 479 = 560
  // bytes. The separator at 81 belongs to the second part, so it follows the occupation at
  // whatever width that is cut to.
  static constexpr Text<0, 61> before_occupation{};
  static constexpr Text<81, 479> after_occupation{};

  static constexpr size_t kSeparators[] = {0,   2,   9,   11,  18,  39,  60,  81,  242, 283,
                                           324, 331, 482, 485, 488, 491, 512, 528, 559};
};

using Entry = PersonasEntry;

template <class Layout>
void separate_fields(Layout& record, char separator) {
  // Must come before the separators are set, since it would blank them too. In the full form a '|'
  // inside an address becomes a blank here and cannot pass for the end of the field.
  replace_control_or(record.bytes(), {&separator, 1}, ' ');
  for (const size_t offset : Layout::kSeparators) record.bytes()[offset] = separator;
}

std::string in_form(const CaptureForm& form, OperacioLine line) {
  separate_fields(line, form.separator);
  return std::string(line.text());
}

std::string in_form(const CaptureForm& form, Entry entry) {
  separate_fields(entry, form.separator);
  // With an occupation of 6 characters the entry has 61 + 6 + 479 = 546 bytes instead of 560.
  return concat(entry[Entry::before_occupation],
                entry[Entry::occupation].substr(0, form.occupation.length),
                entry[Entry::after_occupation]);
}

// `text` must have at least `count` characters: with fewer, the subtraction wraps around and
// `substr` throws. For a count of 2, "1501" gives "01".
std::string_view last(size_t count, std::string_view text) {
  return text.substr(text.size() - count);
}

void describe_person(Entry& entry, const PersonBlock& person) {
  entry.set(Entry::person_type, person.text(P::person_type_code).back());
  entry.set(Entry::first_surname, person[P::first_surname]);
  entry.set(Entry::second_surname, person[P::second_surname]);
  entry.set(Entry::given_names, person[P::given_names]);
  entry.set(Entry::address, person[P::address]);
  entry.set_text(Entry::location_codes[0], last(2, person.text(P::location_code_1)));
  entry.set_text(Entry::location_codes[1], last(2, person.text(P::location_code_2)));
  entry.set_text(Entry::location_codes[2], last(2, person.text(P::location_code_3)));
  entry.set(Entry::phone, person[P::phone]);
}

// Works on a copy, so the registration keeps its own spelling. The occupation and the phone are
// not among the parts that are changed.
PersonBlock in_capitals(PersonBlock person) {
  make_upper_case(person.bytes(P::first_surname));
  make_upper_case(person.bytes(P::second_surname));
  make_upper_case(person.bytes(P::given_names));
  make_upper_case(person.bytes(P::address));
  return person;
}

}  // namespace

std::string template_line(const CaptureForm& form) { return in_form(form, OperacioLine()); }

std::string operation_line(const CaptureForm& form, const OperationSequence& sequence,
                           const RegistrationRecord& registration, const OfficeRecord& office) {
  OperacioLine line;
  line.set(OperacioLine::sequence, sequence.text());
  line.set(OperacioLine::date, operation_date_of(registration));
  for (size_t level = 0; level < OperacioLine::location_codes.size(); ++level) {
    line.set(OperacioLine::location_codes[level], office[OfficeRecord::location_codes[level]]);
  }
  line.set(OperacioLine::funds_type, registration.text(R::reported_funds_type));
  line.set(OperacioLine::operation_type, registration.text(R::reported_operation_type));
  // The free text goes out only with type 99; for another type the field stays as the new line had
  // it.
  if (registration.text(R::reported_operation_type) == kOtherOperationType) {
    line.set(OperacioLine::operation_type_text, registration[R::operation_type_text]);
  }
  line.set(OperacioLine::funds_origin, edited("ZZZZZZ", registration[R::funds_origin_code]));
  line.set(OperacioLine::funds_text, registration[R::funds_type_text]);
  line.set(OperacioLine::currency, registration[R::currency_code]);
  // The picture has 16 digits, the point and 2 decimals, which is just the 19 characters of the
  // field: 123456 cents become 0000000000001234.56. It has no place for a sign.
  line.set(OperacioLine::amount,
           edited("9999999999999999.99", registration[R::transaction_amount].cents()));
  return in_form(form, line);
}

// Bears '0' where a participant's entry bears '1'. The person type and the location codes are set
// to zeros as well and not left blank.
std::string vacant_entry(const CaptureForm& form) {
  Entry entry;
  entry.set(Entry::is_filled, '0');
  entry.set(Entry::person_type, '0');
  for (const auto code : Entry::location_codes) entry.set(code, 0);
  return in_form(form, entry);
}

std::string participant_entry(const CaptureForm& form, const RegistrationRecord& registration,
                              const Participant& participant) {
  const PersonBlock person = in_capitals(registration.person(participant.role));
  Entry entry;
  entry.set(Entry::is_filled, '1');
  entry.set(Entry::roles, participant.roles);
  entry.set(Entry::document_code, participant.document_code);
  entry.set(Entry::document_number,
            registration.document(participant.role)[IdentityDocument::number]);
  // The form's segment counts from the start of the whole person block, so this one line can show
  // either the occupation or its code.
  entry.set(Entry::occupation,
            person.text().substr(form.occupation.offset, form.occupation.length));
  entry.set(Entry::nationality, participant.nationality);
  describe_person(entry, person);
  if (registration.involves_an_entity()) {
    entry.set(Entry::involved_entity, registration.text(R::involved_entity_code));
  }
  // Comes from the registration and not from the person, so the participants of one registration
  // all show the same account.
  entry.set(Entry::account_number, registration[R::account_number]);
  return in_form(form, entry);
}

}  // namespace vermalia::reports
