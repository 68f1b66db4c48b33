/*
 * Builds the declaration as a list of printed lines, from top to bottom. The constructor writes
 * the heading, the caller adds captions, entries and identities in the order in which they are to
 * appear, and `finish` appends the register section and the signature before it gives the form
 * away. The texts are placed by the columns of `DeclarationLine`, and the style supplies what
 * differs between the forms.
 */
#include "registration/forms/declaration.h"

#include "fields/edited.h"

namespace vermalia::forms {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

constexpr int kLinesToSignIn = 5;

// A name ends at its first two blanks in a row.
std::string_view name_in(std::string_view field) {
  // "ANA MARIA  X" gives "ANA MARIA", as a single blank does not end the name. Without two blanks
  // in a row the whole field is taken, less the blanks at its end.
  return trim_right(field.substr(0, field.find("  ")));
}

}  // namespace

Declaration::Declaration(const DeclarationStyle& style, const Particulars& particulars)
    : style_(style), particulars_(particulars) {
  form_.push_back(concat(style.margin, particulars.institution_name));
  form_.push_back(concat(style.margin, particulars.office_name));
  add({{style.title, "DECLARACION JURADA DE ORIGEN DE LOS FONDOS"}});
  add({{style.title, " (Empresa bajo supervision de la SBS)"}});
}

void Declaration::add(Texts<DeclarationLine> texts) {
  form_.push_back(concat(style_.margin, line_of<DeclarationLine>(texts).text(), style_.line_end));
}

void Declaration::add_caption(std::string_view caption) {
  add({{DeclarationLine::caption, caption}});
}

void Declaration::add_entry(std::string_view label, std::string_view value) {
  add({{DeclarationLine::label, label}, {DeclarationLine::value, value}});
}

void Declaration::add_detail(std::string_view label, std::string_view value) {
  add({{DeclarationLine::detail_label, label}, {DeclarationLine::detail_value, value}});
}

void Declaration::add_identity(const Participant& participant) {
  const PersonBlock& person = participant.person;
  add({{DeclarationLine::label, "Tipo Documento       :"},
       {DeclarationLine::document_type, participant.document[IdentityDocument::type]},
       {DeclarationLine::document_type_in_words, in_brackets(participant.document_type)},
       {DeclarationLine::document_number, participant.document[IdentityDocument::number]}});
  // The tax number takes column 43, as the document number above does, and not the value's column
  // 23, so that the two numbers stand one under the other.
  add({{DeclarationLine::label, "Documento Tributario :"},
       {DeclarationLine::document_number, person.text(P::tax_document_number)}});
  add_entry("Paterno              :", person[P::first_surname]);
  add_entry("Materno              :", person[P::second_surname]);
  add_entry("Nombre               :", person[P::given_names]);
}

// To be called once and last, since it moves the finished lines out of the object.
Form Declaration::finish(const RegistrationRecord& registration, std::string_view funds) {
  add_register(registration, funds);
  add_signature(registration.person(Role::performer));
  return std::move(form_);
}

void Declaration::add_register(const RegistrationRecord& registration, std::string_view funds) {
  const Particulars& given = particulars_;
  add({{DeclarationLine::register_title, "** REGISTRO DE TRANSACCIONES **"}});
  add_entry(style_.operation_label, registration[R::operation_type_description]);
  // The account among the particulars goes first; the registration's own number is printed only
  // when that one is blank.
  add_entry("Numero de Cuenta     :",
            is_blank(given.account) ? registration[R::account_number] : given.account);
  add_entry("Numero Transaccion   :", printed_transaction_number(given.transaction_number));
  add_entry(style_.funds_label, funds);
  // The value field spans columns 23 to 102, across the amount's 47 to 66, so keep the amount
  // after it in the list. The same goes for the time and its label, which share the date's line
  // below.
  add({{DeclarationLine::label, "Importe              :"},
       {DeclarationLine::value, given.currency_mark},
       {DeclarationLine::amount, printed_amount(given.amount)}});
  add({{DeclarationLine::label, "Fecha                :"},
       {DeclarationLine::value, printed_date(given.moment.date)},
       {DeclarationLine::time_label, "HORA  :"},
       {DeclarationLine::time, printed_time(given.moment.time)}});
}

void Declaration::add_signature(const PersonBlock& signer) {
  for (int line = 0; line < kLinesToSignIn; ++line) add_blank_line();
  // The rule covers columns 48 to 88 and the signer's field 38 to 98. Both have their middle at
  // column 68, so a name centred in its field stands centred under the rule.
  add({{DeclarationLine::signature_rule,
        std::string(DeclarationLine::signature_rule.kWidth, '-')}});
  add({{DeclarationLine::signature_label, "Firma o huella digital"}});
  add({{DeclarationLine::signer, signer_name(signer)}});
  add({{DeclarationLine::signer_label, "(nombre de la persona que realiza la operacion)"}});
}

// An empty second surname still leaves the blanks on both sides of it, so two stand between the
// first surname and the given names.
std::string signer_name(const PersonBlock& person) {
  constexpr size_t kWidth = DeclarationLine::signer.kWidth;
  const std::string name =
      concat(name_in(person[P::first_surname]), ' ', name_in(person[P::second_surname]), ' ',
             name_in(person[P::given_names]));
  // Half of the room to spare gives the name's first position, counted from 1.
  const size_t position = std::max<size_t>(1, (kWidth - std::min(name.size(), kWidth)) / 2);
  // In the width of 61, a name of 21 characters gets position (61 - 21) / 2 = 20 and so 19 blanks
  // before it. For a name of 61 or more, `std::min` keeps the unsigned subtraction from wrapping
  // round, and `std::max` turns the resulting 0 into 1, which means no blanks.
  return padded(concat(std::string(position - 1, ' '), name), kWidth);
}

}  // namespace vermalia::forms
