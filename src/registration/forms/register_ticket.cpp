/*
 * Prints the register form as a narrow ticket, one item below the other. `register_ticket` passes
 * a single `Form` through the head, the participants, the operation and the signature, and each of
 * them appends its lines through `add`. That makes 5 + 3 x 6 + 6 + 6 = 35 lines, or one fewer when
 * the movement has no number.
 */
#include "registration/forms/register_form.h"

namespace vermalia::forms {
namespace {

// 38 columns, because the line end brings each printed line to the 40 of the ticket. As on the
// page, the fields overlap, and a wide one goes before those within it.
struct Line : Record<38> {
  static constexpr Text<0, 38> caption{};
  static constexpr Text<0, 13> label{};
  static constexpr Text<14, 24> value{};

  static constexpr Text<0, 7> form_number{};
  static constexpr Text<26, 12> teller{};
  static constexpr Text<7, 25> title{};
  static constexpr Text<17, 18> document_number{};

  static constexpr Text<3, 31> operation_title{};
  static constexpr Text<18, 20> amount{};
  static constexpr Text<26, 6> time_label{};
  // Five columns cut the time after its minutes, so "14:05:59" prints as "14:05".
  static constexpr Text<33, 5> hour_and_minute{};

  static constexpr Text<5, 28> signature_caption{};
  static constexpr Text<3, 32> signer_caption{};
};

constexpr int kLinesToSignIn = 3;

void add(Form& ticket, Texts<Line> texts) {
  // An empty list of texts still gives a full line, 38 blanks and the line end.
  ticket.push_back(concat(line_of<Line>(texts).text(), kLineEnd));
}

void add_entry(Form& ticket, std::string_view label, std::string_view value) {
  add(ticket, {{Line::label, label}, {Line::value, value}});
}

// The page's headings do not fit here: the performer's has 52 characters. The one below fills the
// 38 columns exactly, so a longer wording would lose its end.
std::string_view short_heading_of(Role role) {
  if (role == Role::performer) return "*** REALIZA FISICAMENTE LA TRANSACCION";
  if (role == Role::orderer) return "*** PERSONA QUE ORDENA LA TRANSACCION";
  return "*** BENEFICIARIO DE LA TRANSACCION";
}

void add_head(Form& ticket, const RegisterContent& content) {
  add(ticket, {{Line::caption, content.particulars.institution_name}});
  add(ticket,
      {{Line::form_number, printed_form_number(content)}, {Line::teller, printed_teller(content)}});
  add(ticket, {{Line::caption, content.particulars.office_name}});
  add(ticket, {{Line::title, kRegisterTitle}});
  add(ticket, {});
}

void add_participant(Form& ticket, const Participant& participant) {
  const PersonBlock& person = participant.person;
  add(ticket, {{Line::label, "T.Documento :"},
               {Line::value, participant.document[IdentityDocument::type]},
               {Line::document_number, participant.document[IdentityDocument::number]}});
  // The value has 24 columns against the page's 45, so a long name or address is cut much sooner
  // here.
  add_entry(ticket, "Nombre      :", person[PersonBlock::given_names]);
  add_entry(ticket, "Direccion   :", person[PersonBlock::address]);
  add_entry(ticket, "F.Nacimiento:", printed_birth_date(person));
  add_entry(ticket, "Nacionalidad:", person[PersonBlock::nationality]);
}

void add_operation(Form& ticket, const RegisterContent& content) {
  const Particulars& given = content.particulars;
  add(ticket, {{Line::operation_title, "**  DETALLE DE LA OPERACION  **"}});
  add_entry(ticket, "T.Operacion :", content.operation);
  add_entry(ticket, "No.de Cuenta:", given.account);
  // Unlike the page, the ticket has no second column to keep level with, so a missing number takes
  // no line at all. The account keeps its line even when it is blank.
  if (is_numbered(given)) {
    add_entry(ticket, "Numero      :", printed_transaction_number(given.transaction_number));
  }
  // The currency mark has the four columns 14 to 17, and the twenty characters of the amount fill
  // the rest of the line.
  add(ticket, {{Line::label, "Importe     :"},
               {Line::value, given.currency_mark},
               {Line::amount, printed_amount(given.amount)}});
  add(ticket, {{Line::label, "Fecha       :"},
               {Line::value, printed_date(given.moment.date)},
               {Line::time_label, "HORA :"},
               {Line::hour_and_minute, printed_time(given.moment.time)}});
}

void add_signature(Form& ticket) {
  // Blank lines leave room to sign above the rule.
  for (int line = 0; line < kLinesToSignIn; ++line) add(ticket, {});
  add(ticket, {{Line::caption, std::string(Line::caption.kWidth, '-')}});
  add(ticket, {{Line::signature_caption, kSignatureCaption}});
  add(ticket, {{Line::signer_caption, kSignerCaption}});
}

}  // namespace

Form register_ticket(const RegisterContent& content) {
  Form ticket;
  add_head(ticket, content);
  for (const Role role : kRoles) {
    add(ticket, {{Line::caption, short_heading_of(role)}});
    add_participant(ticket, content.participants[role]);
  }
  add_operation(ticket, content);
  add_signature(ticket);
  return ticket;
}

}  // namespace vermalia::forms
