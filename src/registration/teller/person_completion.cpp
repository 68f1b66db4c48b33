// `OVRMR15`: completes one participant from the person register, or else from another participant
// of the same registration who has the same document.
#include "frame/process.h"
#include "registration/teller/arguments.h"
#include "registration/teller/cash_screen_programs.h"
#include "suite/lookup.h"
#include "tables/catalog_tables.h"
#include "tables/person_register_record.h"

namespace vermalia::teller {
namespace {

// Whoever the register holds under a blank number is a stranger.
std::optional<PersonBlock> from_register(const Context& context, const IdentityDocument& document) {
  if (is_blank(document[IdentityDocument::number])) return std::nullopt;
  // A read that fails counts as no entry, so that completion can still go on to the other
  // participants.
  const auto entry = unless_failed(Lookup<PersonRegisterRecord>(context, kPersonRegister)
                                       .find(context.institution(), document.text()));
  return entry ? std::optional(entry->person()) : std::nullopt;
}

// Takes the first other role, in the order of kRoles, whose document is equal. The role itself has
// to be left out, since its document equals itself and it would get its own block back.
std::optional<PersonBlock> from_other_role(const RegistrationRecord& registration, Role role) {
  for (const Role other : kRoles) {
    if (other != role && registration.document(other) == registration.document(role)) {
      return registration.person(other);
    }
  }
  return std::nullopt;
}

// The register has precedence, and whichever source answers replaces the participant's block as a
// whole. When neither does, the block stays as the caller passed it.
void complete(const Context& context, RegistrationRecord& registration, Role role) {
  std::optional<PersonBlock> person = from_register(context, registration.document(role));
  if (!person) person = from_other_role(registration, role);
  if (person) registration.set_person(role, *person);
}

// Its arguments are counted from one: the registration, which is completed in place, and the
// selector that says which role to complete.
class PersonCompletion final : public Process {
 public:
  PersonCompletion() : Process("Ovrmr15") {}

 private:
  Exit run(const Context& context, Arguments arguments) override {
    for (const Role role : kRoles) {
      // A selector that fits none of the roles leaves the registration as it was, and the exit is
      // the same.
      if (arguments.as<PersonSelector>(2) == person_selector(role)) {
        complete(context, arguments.as<RegistrationRecord>(1), role);
      }
    }
    return Exit::logged;
  }
};

}  // namespace

ProgramEntry person_completion_program() {
  // The sizes stand in the order in which run numbers the arguments.
  return process_entry<PersonCompletion>(kPersonCompletion,
                                         {RegistrationRecord::kSize, PersonSelector::kSize});
}

}  // namespace vermalia::teller
