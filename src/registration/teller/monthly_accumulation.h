// A beneficiary's smaller operations, which together may call for a registration.
#pragma once

#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/registration_record.h"

namespace vermalia::teller {

class MonthlyAccumulation {
 public:
  // Sums what the station's copy holds for the beneficiary of `latest` since the start of last
  // month, and adds `latest`, which is not stored yet. Individual registrations and those already
  // taken into a total are passed over; any other printed one ends the sum. Nothing is written.
  MonthlyAccumulation(const Context& context, const RegistrationRecord& latest);

  Money total() const { return total_; }

  // Marks the stored registrations of the sum as taken. One that cannot be marked counts again.
  void take() const;

 private:
  Context context_;
  Money total_;
  std::vector<std::string> counted_keys_;
};

}  // namespace vermalia::teller
