// The seven rules by which a movement is unusual.
#pragma once

#include <optional>

#include "monitoring/checks.h"
#include "monitoring/scan/history.h"
#include "monitoring/scan/settings.h"

namespace vermalia::scan {

// The customer whose movements are being evaluated.
struct Subject {
  const CustomerRecord& customer;
  Money profile_limit;
  const CashHistory& history;
};

// What the rules found about one movement.
using Findings = AlertFindings<MovementRun>;

// Loans, savings and contributions are. The other modules' movements count in windows only.
bool is_evaluated(const CollectedMovement& movement);

class Rules {
 public:
  // The caller gets the last window that was examined back in place of its `period`.
  Rules(const Context& context, const Ovrma42ParameterRecord& parameters, const Period& period);

  // `movement` is one that is evaluated, and `loan` the one that it was made on, if there is one.
  Result<Findings> apply(const Subject& subject, const CollectedMovement& movement,
                         const std::optional<LoanRecord>& loan);

 private:
  // What each of the three modules has for itself.
  struct Limits {
    bool checks_locality = true;
    Money locality_threshold;
    Money payment_threshold;
  };

  Limits limits_of(std::string_view module_code) const;
  Window window(const Subject& subject, const CollectedMovement& movement, int64_t months);
  bool is_distant(const CustomerRecord& customer, const CollectedMovement& movement,
                  const std::optional<LoanRecord>& loan);

  const Ovrma42ParameterRecord& parameters_;
  Period period_;
  SuiteDates dates_;
  OfficeCheck offices_;
};

}  // namespace vermalia::scan
