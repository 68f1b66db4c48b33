/*
 * Builds the reduced declaration on one `Declaration` page: for each role its heading, then its
 * people in roster order, until `finish` yields the form. The page grows with the roster, so its
 * length is not fixed.
 */
#include "registration/forms/reduced_declaration.h"

#include "registration/forms/declaration.h"

namespace vermalia::forms {
namespace {

constexpr DeclarationStyle kStyle{.line_end = kLineEnd,
                                  .title = DeclarationLine::reduced_title,
                                  .operation_label = "Tipo Cuenta          :",
                                  .funds_label = "Tipo Fondos          :"};

void add_participant(Declaration& page, const Participant& participant) {
  using P = PersonBlock;
  const PersonBlock& person = participant.person;
  page.add_identity(participant);
  page.add_entry("Direccion            :", person[P::address]);
  page.add_entry("Telefono             :", person[P::phone]);
  page.add_entry("Profesion/Ocupacion  :", person[P::occupation]);
  page.add_entry("CIIU Ocupacion       :", person[P::economic_activity]);
  page.add_entry("Cargo                :", person[P::position_held]);
  // Parts the people of one role from each other, and the last of them from what follows.
  page.add_blank_line();
}

}  // namespace

Form reduced_declaration(const RegistrationRecord& registration, const Roster& roster,
                         const Particulars& particulars) {
  Declaration page(kStyle, particulars);
  for (const Role role : kRoles) {
    page.add_caption(heading_of(role));
    // A role without people prints its heading alone, with no blank line after it, since that line
    // comes with each person.
    for (const Participant& participant : roster[role]) add_participant(page, participant);
  }
  return page.finish(registration, registration[RegistrationRecord::funds_type_text]);
}

}  // namespace vermalia::forms
