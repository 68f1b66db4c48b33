// What the capture files say of an operation, and of each of its participants.
//
// No field holds a control byte or the form's separator: either becomes a blank.
#pragma once

#include <string>
#include <string_view>

#include "reports/capture_form.h"
#include "suite/system_records.h"

namespace vermalia::reports {

using OperationSequence = DisplayNumber<8>;

constexpr size_t kOperationLineWidth = 199;

// A line with nothing but its separators.
std::string template_line(const CaptureForm& form);
std::string operation_line(const CaptureForm& form, const OperationSequence& sequence,
                           const RegistrationRecord& registration, const OfficeRecord& office);

// One person of a registration, with the capture system's codes for them.
struct Participant {
  Role role;               // the first that the person has
  std::string_view roles;  // all of them, such as "E=B"
  std::string_view document_code;
  std::string_view nationality;
};

std::string vacant_entry(const CaptureForm& form);
std::string participant_entry(const CaptureForm& form, const RegistrationRecord& registration,
                              const Participant& participant);

}  // namespace vermalia::reports
