/*
 * Lays out the register form as two columns side by side. Each `Side` collects `Half` lines, the
 * left one for the participants, the right one for the operation and the signature. `side_by_side`
 * then joins them by index, so both must come to the same number of lines: 4 of head and 3 x 5 on
 * the left, 4 + 6 + 9 on the right, which makes 19 each.
 */
#include "registration/forms/register_form.h"

namespace vermalia::forms {
namespace {

// One line of either side of the page.
struct Half : Record<62> {
  // These fields belong to different kinds of line and overlap. Texts are placed in the order
  // given, each padded to its full width, so a wide field must be given before the narrower ones
  // within it.
  static constexpr Text<0, 62> caption{};
  static constexpr Text<0, 16> label{};
  static constexpr Text<17, 45> value{};

  static constexpr Text<0, 44> name{};
  static constexpr Text<50, 12> teller{};
  static constexpr Text<55, 7> form_number{};
  static constexpr Text<19, 25> title{};

  static constexpr Text<20, 17> document_type_in_words{};
  static constexpr Text<38, 18> document_number{};
  static constexpr Text<28, 13> nationality_label{};
  static constexpr Text<42, 20> nationality{};

  static constexpr Text<21, 20> amount{};
  static constexpr Text<30, 7> time_label{};
  static constexpr Text<38, 8> time{};

  static constexpr Text<12, 38> signature_rule{};
  static constexpr Text<18, 28> signature_caption{};
  static constexpr Text<14, 32> signer_caption{};
};

// The left half takes columns 0 to 61, thirteen blanks follow, the right half takes 75 to 136, and
// the line end the last two.
struct Row : Record<139> {
  static constexpr Group<0, Half> left{};
  static constexpr Group<75, Half> right{};
  static constexpr Text<137, 2> line_end{};
};

class Side {
 public:
  // Both sides have the same head.
  explicit Side(const RegisterContent& content) {
    add({{Half::name, content.particulars.institution_name},
         {Half::teller, printed_teller(content)}});
    add({{Half::name, content.particulars.office_name},
         {Half::form_number, printed_form_number(content)}});
    add({{Half::title, kRegisterTitle}});
    skip(1);
  }

  // The texts are views, often of temporary strings. They are copied into the line before the call
  // ends, so nothing kept here refers to them.
  void add(Texts<Half> texts) { lines_.push_back(line_of<Half>(texts)); }
  void add_entry(std::string_view label, std::string_view value) {
    add({{Half::label, label}, {Half::value, value}});
  }
  // Leaves a blank line in place of an entry that does not apply. Without it the right side would
  // fall short of the left and the signature would move up.
  void add_entry_if(bool applies, std::string_view label, std::string_view value) {
    applies ? add_entry(label, value) : skip(1);
  }
  void skip(size_t count) { lines_.resize(lines_.size() + count); }

  const std::vector<Half>& lines() const { return lines_; }

 private:
  std::vector<Half> lines_;
};

void add_participant(Side& side, const Participant& participant) {
  const PersonBlock& person = participant.person;
  // `value` blanks all its 45 columns, so it has to come before the two fields that lie inside it;
  // placed last, it would wipe them out.
  side.add({{Half::label, "Tipo Documento :"},
            {Half::value, participant.document[IdentityDocument::type]},
            {Half::document_type_in_words, in_brackets(participant.document_type)},
            {Half::document_number, participant.document[IdentityDocument::number]}});
  side.add_entry("Nombre         :", person[PersonBlock::given_names]);
  // The accented letter is one byte, which makes the label exactly sixteen. In UTF-8 it would take
  // two, and the colon would be cut off.
  side.add_entry("Direcci\xA2n      :", person[PersonBlock::address]);
  side.add({{Half::label, "F.Nacimiento   :"},
            {Half::value, printed_birth_date(person)},
            {Half::nationality_label, "Nacionalidad:"},
            {Half::nationality, person[PersonBlock::nationality]}});
}

void add_operation(Side& side, const RegisterContent& content) {
  const Particulars& given = content.particulars;
  side.add({{Half::caption, "** DETALLE DE LA TRANSACCION **"}});
  side.add_entry("Tipo operaci\xA2n :", content.operation);
  side.add_entry_if(is_numbered(given),
                    "N\xA3mero         :", printed_transaction_number(given.transaction_number));
  side.add_entry_if(!is_blank(given.account), "N\xA7 DE CUENTA   :", given.account);
  side.add({{Half::label, "Importe        :"},
            {Half::value, given.currency_mark},
            {Half::amount, printed_amount(given.amount)}});
  side.add({{Half::label, "Fecha          :"},
            {Half::value, printed_date(given.moment.date)},
            {Half::time_label, "HORA  :"},
            {Half::time, printed_time(given.moment.time)}});
}

void add_signature(Side& side) {
  side.skip(5);
  side.add({{Half::signature_rule, std::string(Half::signature_rule.kWidth, '-')}});
  side.add({{Half::signature_caption, kSignatureCaption}});
  side.add({{Half::signer_caption, kSignerCaption}});
  // Nothing is printed here, but the line brings the right side to the 19 of the left.
  side.skip(1);
}

Form side_by_side(const Side& left, const Side& right) {
  Form form;
  for (size_t i = 0; i < left.lines().size(); ++i) {
    // The left side sets the count. `at` throws when the right side is shorter, while extra lines
    // on the right would be dropped without notice.
    const Row row = line_of<Row>({{Row::left, left.lines()[i].text()},
                                  {Row::right, right.lines().at(i).text()},
                                  {Row::line_end, kLineEnd}});
    form.emplace_back(row.text());
  }
  return form;
}

}  // namespace

Form register_page(const RegisterContent& content) {
  Side left(content);
  for (const Role role : kRoles) {
    left.add({{Half::caption, heading_of(role)}});
    add_participant(left, content.participants[role]);
  }
  Side right(content);
  add_operation(right, content);
  add_signature(right);
  return side_by_side(left, right);
}

}  // namespace vermalia::forms
