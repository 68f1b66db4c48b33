/*
 * Builds the lists of participants, one for each role, that a reduced declaration names. Both
 * entry points start from an empty roster and pass registrations to add_newcomers: the call's own,
 * or one after another those of the account's copy. An error in describing a participant discards
 * the roster and is returned in its place.
 */
#include "registration/teller/roster.h"

#include "registration/account_copy.h"

namespace vermalia::teller {
namespace {

// People are told apart by document within a role. If A holds two roles in one registration and B
// replaces A in the second role in the next, the lists are A and A, B. An error leaves the roster
// partly filled.
Result<> add_newcomers(forms::Roster& roster, const RegistrationRecord& registration,
                       DocumentTypes& document_types) {
  for (const Role role : kRoles) {
    std::vector<forms::Participant>& listed = roster[role];
    if (std::ranges::count(listed, registration.document(role), &forms::Participant::document) >
        0) {
      continue;
    }
    const Result<forms::Participant> newcomer = document_types.participant(registration, role);
    if (!newcomer) return newcomer.error();
    listed.push_back(*newcomer);
  }
  return {};
}

}  // namespace

Result<forms::Roster> roster_of_registration(const TellerCall& call,
                                             DocumentTypes& document_types) {
  forms::Roster roster;
  const Result<> added = add_newcomers(roster, call.registration, document_types);
  if (!added) return added.error();
  return roster;
}

Result<forms::Roster> roster_of_account(const TellerCall& call, DocumentTypes& document_types) {
  forms::Roster roster;
  AccountCopy copy(call.context, call.account_key());
  RegistrationRecord registration;
  // The end of the copy and a failed read both end the loop. An account without registrations
  // gives an empty roster and leaves the caller's record untouched.
  for (Reply read = copy.read_first(registration); read; read = copy.read_next(registration)) {
    call.registration = registration;
    const Result<> added = add_newcomers(roster, registration, document_types);
    if (!added) return added.error();
  }
  return roster;
}

}  // namespace vermalia::teller
