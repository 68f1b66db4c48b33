// The participants of one operation, gathered from its registrations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reports/capture_codes.h"
#include "reports/capture_lines.h"

namespace vermalia::reports {

// One person of one registration. Persons with the same document are the same person.
struct ParticipantEntry {
  Role role;  // the first that the person has, which decides the group
  std::string_view roles;
  IdentityDocument document;
  std::string text;

  bool repeats(const ParticipantEntry& other) const {
    return roles == other.roles && document == other.document;
  }
};

// One entry for each different person, so never two of one group.
std::vector<ParticipantEntry> entries_of(const RegistrationRecord& registration,
                                         const CaptureForm& form, CaptureCodes& codes);

// Eight performers, eight orderers and sixteen beneficiaries. A person is listed once for every
// registration, until a group overflows: then it keeps only the first of the entries that repeat.
class OperationParticipants {
 public:
  explicit OperationParticipants(const CaptureForm& form);

  size_t record_length() const { return record_.size(); }

  bool has_room_for(const std::vector<ParticipantEntry>& entries) const;
  // There must be room for them.
  void add(std::vector<ParticipantEntry> entries);

  // The record of the participants file, good until the next call. The groups are empty afterwards.
  std::string_view take_record(const OperationSequence& sequence);

 private:
  struct Group {
    size_t capacity;
    std::vector<ParticipantEntry> entries;
    size_t slots_filled = 0;  // in the record
  };

  void fill_slots(Group& group, Bytes slots);

  std::array<Group, kRoles.size()> groups_{{{8}, {8}, {16}}};
  std::string vacant_entry_;
  // Most of its 18 KB are vacant slots, so it is laid out once and only its changes are written.
  std::string record_;
};

}  // namespace vermalia::reports
