// The transaction register form that `OVRMR05` prints. Its accented letters are in code page 850.
#pragma once

#include "fields/edited.h"
#include "registration/forms/form.h"

namespace vermalia::forms {

// What one register form shows, as a page or as a ticket.
struct RegisterContent {
  std::string_view office_code;
  std::string_view user_id;
  int64_t form_number = 0;
  std::string_view operation;
  ByRole<Participant> participants;
  Particulars particulars;
};

// 19 lines of 139 characters: the participants on the left, the operation on the right.
Form register_page(const RegisterContent& content);
// 35 lines of 40 characters, or 34 for a movement without a number.
Form register_ticket(const RegisterContent& content);

// What the page and the ticket share.

constexpr std::string_view kRegisterTitle = "REGISTRO DE TRANSACCIONES";
// The operation of a registration that stands for a beneficiary's monthly total.
constexpr std::string_view kMonthlyTotalOperation = "ACUMULADO MENSUAL";
constexpr std::string_view kSignatureCaption = "Firma o huella digital de la";
constexpr std::string_view kSignerCaption = "persona que realiza la operaci\xA2n";

inline std::string printed_teller(const RegisterContent& content) {
  return concat(content.office_code, '-', content.user_id);
}
inline std::string printed_form_number(const RegisterContent& content) {
  return edited("9999999", content.form_number);
}
// The callers of this form hold a birth date with its day first.
inline std::string printed_birth_date(const PersonBlock& person) {
  return printed_date(Date::from_day_first(person.text(PersonBlock::birth_date)));
}
inline bool is_numbered(const Particulars& particulars) {
  return !is_all(particulars.transaction_number, '0');
}

}  // namespace vermalia::forms
