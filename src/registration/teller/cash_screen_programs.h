// The programs that the suite's cash screens call.
#pragma once

#include "frame/program.h"

namespace vermalia::teller {

// Also the caller's name in the common area while it runs.
constexpr std::string_view kFullRegistration = "OVRMR02";
// Which the full registration calls to complete its beneficiary.
constexpr std::string_view kPersonCompletion = "OVRMR15";

ProgramEntry full_registration_program();     // `OVRMR02`
ProgramEntry reduced_registration_program();  // `OVRMR02A`
ProgramEntry given_registration_program();    // `OVRMR05`
ProgramEntry person_completion_program();     // `OVRMR15`

}  // namespace vermalia::teller
