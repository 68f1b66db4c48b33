/*
 * Gathers the persons of one operation's registrations into a record of fixed length, with a group
 * of slots for each first role. `entries_of` turns a registration into its entries, `has_room_for`
 * must agree before `add` takes them, and `take_record` lays the groups out and empties them for
 * the next operation. The record itself is kept from one operation to the next, so each group
 * remembers how many of its slots the last one filled.
 */
#include "reports/operation_participants.h"

#include <algorithm>

namespace vermalia::reports {
namespace {

using Entries = std::vector<ParticipantEntry>;

// The value of a role serves as an index into the groups, texts and nationalities, so it must
// match the role's place in `kRoles`.
constexpr size_t index_of(Role role) { return static_cast<size_t>(role); }

// The role text of each role's person; empty for one who is listed under an earlier role.
std::array<std::string_view, kRoles.size()> role_texts(const RegistrationRecord& registration) {
  const IdentityDocument& performer = registration.document(Role::performer);
  const IdentityDocument& orderer = registration.document(Role::orderer);
  const IdentityDocument& beneficiary = registration.document(Role::beneficiary);
  // The case of three equal documents must come first: the next test would hold for it too and
  // list the beneficiary a second time. If only performer and beneficiary agree, the result is
  // "E=B", "O" and an empty text.
  if (performer == orderer && performer == beneficiary) return {"E=O=B", "", ""};
  if (performer == orderer) return {"E=O", "", "B"};
  if (performer == beneficiary) return {"E=B", "O", ""};
  if (orderer == beneficiary) return {"E", "O=B", ""};
  return {"E", "O", "B"};
}

Entries without_repeats(const Entries& entries) {
  Entries distinct;
  for (const ParticipantEntry& entry : entries) {
    const auto is_repeated = [&](const ParticipantEntry& kept) { return entry.repeats(kept); };
    if (std::ranges::none_of(distinct, is_repeated)) distinct.push_back(entry);
  }
  return distinct;
}

}  // namespace

Entries entries_of(const RegistrationRecord& registration, const CaptureForm& form,
                   CaptureCodes& codes) {
  const auto texts = role_texts(registration);
  const auto nationalities = codes.nationalities(registration);
  Entries entries;
  for (const Role role : kRoles) {
    const std::string_view roles = texts[index_of(role)];
    if (roles.empty()) continue;
    const IdentityDocument& document = registration.document(role);
    // The nationality is a view into `nationalities`, so `participant` must not outlive it. The
    // entry keeps only the finished text, and role texts that are literals.
    const Participant participant{role, roles, codes.document_code(document),
                                  nationalities[index_of(role)]};
    entries.push_back({role, roles, document, participant_entry(form, registration, participant)});
  }
  return entries;
}

OperationParticipants::OperationParticipants(const CaptureForm& form)
    : vacant_entry_(vacant_entry(form)), record_(OperationSequence().text()) {
  for (const Group& group : groups_) {
    for (size_t slot = 0; slot < group.capacity; ++slot) record_ += vacant_entry_;
  }
}

bool OperationParticipants::has_room_for(const Entries& entries) const {
  // A registration brings at most one entry to a group, so each can be tested alone. Eight
  // orderers of whom one is a repeat still leave room for a new one: seven and one make eight.
  return std::ranges::all_of(entries, [&](const ParticipantEntry& entry) {
    const Group& group = groups_[index_of(entry.role)];
    if (group.entries.size() < group.capacity) return true;
    Entries all = group.entries;
    all.push_back(entry);
    return without_repeats(all).size() <= group.capacity;
  });
}

void OperationParticipants::add(Entries entries) {
  for (ParticipantEntry& entry : entries) {
    Group& group = groups_[index_of(entry.role)];
    group.entries.push_back(std::move(entry));
    if (group.entries.size() > group.capacity) group.entries = without_repeats(group.entries);
  }
}

std::string_view OperationParticipants::take_record(const OperationSequence& sequence) {
  put_text(Bytes(record_).first(OperationSequence::kSize), sequence.text());
  Bytes slots = Bytes(record_).subspan(OperationSequence::kSize);
  for (Group& group : groups_) {
    fill_slots(group, slots);
    group.entries.clear();
    slots = slots.subspan(group.capacity * vacant_entry_.size());
  }
  return record_;
}

// The group must be within its capacity, or its entries would run into the slots of the next
// group.
void OperationParticipants::fill_slots(Group& group, Bytes slots) {
  const size_t width = vacant_entry_.size();
  const size_t count = group.entries.size();
  // Goes as far as the longer of the old and the new list. After five entries, two new ones
  // overwrite slots 0 and 1, slots 2 to 4 are made vacant again, and the rest are vacant already.
  for (size_t slot = 0; slot < std::max(count, group.slots_filled); ++slot) {
    put_text(slots.subspan(slot * width, width),
             slot < count ? group.entries[slot].text : vacant_entry_);
  }
  group.slots_filled = count;
}

}  // namespace vermalia::reports
