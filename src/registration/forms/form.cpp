/*
 * Supplies the wording that the forms share: role headings, bracketed document types, amounts and
 * transaction numbers, each worked out from its argument alone.
 */
#include "registration/forms/form.h"

#include "fields/edited.h"
#include "suite/savings_records.h"

namespace vermalia::forms {

std::string_view heading_of(Role role) {
  if (role == Role::performer) return "** PERSONA QUE REALIZA FISICAMENTE LA TRANSACCION **";
  if (role == Role::orderer) return "** PERSONA QUE ORDENA LA TRANSACCION **";
  return "** BENEFICIARIO O DESTINATARIO DE LA TRANSACCION **";
}

std::string in_brackets(std::string_view document_type) {
  return concat('(', padded(document_type, DocumentTypeRecord::description.kWidth), ')');
}

std::string printed_amount(Money amount) { return edited("Z,ZZZ,ZZZ,ZZZ,ZZ9.99", amount.cents()); }

// "000123" becomes " 00123", so the length does not change; an empty number stays empty.
std::string printed_transaction_number(std::string_view number) {
  std::string printed(number);
  if (printed.starts_with('0')) printed.front() = ' ';
  return printed;
}

}  // namespace vermalia::forms
