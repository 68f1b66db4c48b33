// The seven rules by which a movement is unusual.
#pragma once

#include <optional>

#include "monitoring/checks.h"
#include "monitoring/scan/cash_history.h"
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
  Rules(const Context& context, const Ovrma42ParameterRecord& parameters, const Period& period);

  // `movement` is one that is evaluated, and `loan` the one that it was made on, if there is one.
  // The caller gets the last window that was examined back in place of its `period`.
  Result<Findings> apply(const Subject& subject, const CollectedMovement& movement,
                         const std::optional<LoanRecord>& loan);

 private:
  // What each of the three modules has for itself.
  AlertLimits limits_of(std::string_view module_code, Money profile_limit) const;
  Window window(const Subject& subject, const CollectedMovement& movement, int64_t months);
  void hand_back(const Window& window, const CollectedMovement& movement);
  OperationFacts<MovementRun> facts_of(const Subject& subject, const CollectedMovement& movement,
                                       const std::optional<LoanRecord>& loan);
  bool is_distant(const CustomerRecord& customer, const CollectedMovement& movement,
                  const std::optional<LoanRecord>& loan);

  const Ovrma42ParameterRecord& parameters_;
  Period period_;  // the caller's own
  SuiteDates dates_;
  OfficeCheck offices_;
};

}  // namespace vermalia::scan
