// The days that a report covers, and their registrations.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "frame/registration_record.h"
#include "frame/result.h"

namespace vermalia::reports {

using DateArgument = Chars<8>;  // DDMMYYYY

// Both days are DDMMYYYY and count in. They need not be dates: they are compared as texts.
struct Period {
  std::string first_day;
  std::string last_day;
};

// Every report takes its two days right after the common area.
Period period_of(Arguments arguments);

using RegistrationVisitor = std::function<Result<>(const RegistrationRecord&)>;

// Visits the institution's registrations of the period in the order of `key`, which begins with the
// date. Fails when a visit does, or when the reading breaks off. A missing file is an empty one.
Result<> read_registrations(const Context& context, std::string_view institution,
                            const Period& period, int key, const RegistrationVisitor& visit);

// DD/MM/YYYY, digits or not.
std::string with_slashes(std::string_view ddmmyyyy);
std::string operation_date_of(const RegistrationRecord& registration);

}  // namespace vermalia::reports
