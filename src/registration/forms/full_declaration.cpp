/*
 * Turns a registration and its descriptions in words into the full declaration. One `Declaration`
 * page takes the entries in print order: the funds first, then for each role a blank line, its
 * heading and its participant, whose political exposure comes last. The helpers keep no state of
 * their own and work only through the page they are given, so the order of the calls matters.
 * `finish` comes last and yields the form.
 */
#include "registration/forms/full_declaration.h"

#include "registration/forms/declaration.h"

namespace vermalia::forms {
namespace {

using P = PersonBlock;
using R = RegistrationRecord;

constexpr DeclarationStyle kStyle{.margin = "  ",
                                  .title = DeclarationLine::full_title,
                                  .operation_label = "Tipo operacion       :",
                                  .funds_label = "Tipo de Fondos       :"};

struct Relationship {
  std::string_view code;
  std::string_view text;
};

// clang-format off
constexpr Relationship kRelationships[] = {
    {"01", "Hijo"},           {"02", "Conyuge"},           {"03", "Hermano"},
    {"04", "Padre"},          {"05", "Madre"},             {"06", "Suegro"},
    {"07", "Suegra"},         {"08", "Hijo invalido"},     {"09", "Conyuge Invalido"},
    {"10", "Padre Invalido"}, {"11", "Madre Invalido"},    {"12", "Nieto"},
    {"13", "Sobrino"},        {"14", "Primo"},             {"15", "Cuniado"},
    {"16", "Adicional"},      {"20", "Titular"},           {"21", "Ex-Esposo"},
    {"22", "Amigo"},          {"23", "Enamorado"},         {"24", "Novio"},
    {"25", "Conviviente"},    {"26", "Ahijado"},           {"27", "Tutor"},
    {"28", "Tio"},            {"29", "Abuelo"},            {"30", "Hijastro"},
    {"31", "Padrastro"},      {"32", "Herederos Legales"}, {"33", "Otros"},
    {"34", "Madrina"},        {"35", "Yerno"},             {"36", "Nuera"},
    {"37", "Concubina(o)"},   {"88", "Endosatario"},       {"99", "N/A"}};
// clang-format on

std::string_view relationship_of(const PersonBlock& person) {
  const auto* found =
      std::ranges::find(kRelationships, person.text(P::relationship_code), &Relationship::code);
  // A code that the table lacks gives an empty text, not an error. "02" gives "Conyuge", while
  // "19" falls in the gap between "16" and "20" and gives nothing.
  return found == std::end(kRelationships) ? std::string_view() : found->text;
}

std::string_view yes_or_no(bool is_so) { return is_so ? "SI" : "NO"; }
// Blanks a detail that does not apply, where leaving it out would change the sequence of entries
// from one registration to the next. Both arguments are worked out before the call, whatever
// `applies` is.
std::string_view only_if(bool applies, std::string_view text) { return applies ? text : ""; }

void add_funds(Declaration& page, const R& registration, const Descriptions& descriptions) {
  // Scope and intermediation are compared with their negative value, so any other content, even an
  // unexpected one, prints as "Internacional" or "SI" and brings in the details. The channel works
  // the other way round: only the exact counter code prints "Ventanilla".
  const bool is_international = registration[R::operation_scope] != R::kNational;
  const bool has_intermediary = registration[R::intermediation_flag] != R::kNoIntermediary;
  const bool is_at_counter = registration[R::channel_code] == R::kAtTheCounter;
  page.add_entry("Tipo de Fondos       :", descriptions.funds_type);
  page.add_entry("Tipo Operacion       :", registration[R::operation_type_text]);
  page.add_entry("Origen de los Fondos :", descriptions.funds_origin);
  page.add_entry("Alcance Operacion    :", is_international ? "Internacional" : "Nacional");
  page.add_detail("Pais Origen          :", only_if(is_international, descriptions.origin_country));
  page.add_detail("Pais Destino         :",
                  only_if(is_international, descriptions.destination_country));
  page.add_entry("Intermediacion       :", yes_or_no(has_intermediary));
  page.add_detail("Entidad Involucrada  :",
                  only_if(has_intermediary, registration.text(R::involved_entity_code)));
  page.add_entry("Medio que se Realiza :", is_at_counter ? "Ventanilla" : "Otros");
  // Printed as the registration holds it, whatever the channel is.
  page.add_detail("Descripcion Otros    :", registration[R::other_description]);
}

void add_political_exposure(Declaration& page, const PersonBlock& person) {
  // Anything but `kNo` counts as related, whereas further down only `kYes` counts as active. Flags
  // that hold neither value therefore print "SI" for the relation and "NO" for the post.
  const bool is_related = person[P::exposed_person_flag] != P::kNo;
  page.add({{DeclarationLine::caption, "Relacion Familiar Politicamente Expuesto :"},
            {DeclarationLine::exposure, yes_or_no(is_related)}});
  page.add_detail("Nombre del Politico  :", only_if(is_related, person[P::exposed_person_name]));
  page.add_detail("Parentesco/Afinidad  :", only_if(is_related, relationship_of(person)));
  page.add_detail("Cargo que Ocupa      :", "");
  // The inner choice gives "SI" or "NO" and the outer one blanks it, so a person without such a
  // relation gets an empty field here and not a "NO".
  page.add_detail("Activo en el Cargo   :",
                  only_if(is_related, yes_or_no(person[P::exposed_person_active] == P::kYes)));
}

void add_participant(Declaration& page, const DeclaredParticipant& participant) {
  const PersonBlock& person = participant.identity.person;
  page.add_identity(participant.identity);
  page.add_entry("Tipo de Persona      :", participant.person_type);
  page.add_entry("Direccion            :", person[P::address]);
  page.add({{DeclarationLine::address_number_label, "Numero :"},
            {DeclarationLine::address_number, person[P::address_number]}});
  page.add_entry("Ubicacion Geografica :", participant.location);
  page.add_entry("Telefono             :", person[P::phone]);
  page.add_entry("Ocupacion            :", person[P::occupation]);
  page.add_entry("Nacionalidad         :", person[P::nationality]);
  add_political_exposure(page, person);
}

}  // namespace

Form full_declaration(const RegistrationRecord& registration, const Descriptions& descriptions,
                      const Particulars& particulars) {
  Declaration page(kStyle, particulars);
  add_funds(page, registration, descriptions);
  // The same role picks both the heading and the participant, which keeps the two together. The
  // blank line goes before each heading, so it also parts the funds from the first participant.
  for (const Role role : kRoles) {
    page.add_blank_line();
    page.add_caption(heading_of(role));
    add_participant(page, descriptions.participants[role]);
  }
  // The closing section is given the origin of the funds here, where the reduced declaration gives
  // it their type.
  return page.finish(registration, descriptions.funds_origin);
}

}  // namespace vermalia::forms
