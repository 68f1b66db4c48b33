// The six modules whose movements the scan collects. Each description says which movements count,
// whose they are, and what is kept of them.
#pragma once

#include "monitoring/scan/collected_movement.h"
#include "monitoring/scan/owners.h"
#include "schema/table_interface.h"
#include "suite/contribution_records.h"
#include "suite/loan_movement_record.h"
#include "suite/operation_records.h"
#include "suite/savings_records.h"

namespace vermalia::scan {

template <class Movement>
struct Source {
  const TableInterface& table;
  bool (*counts)(const Movement&);
  Found<Owner> (*find_owner)(Owners&, const Movement&);
  // Sets the source, the amounts and the references that the module has.
  void (*describe)(const Movement&, const Owner&, CollectedMovement&);
  // Where movements name their owner by code, an unknown one stops the scan. Elsewhere the movement
  // is a stranger's, and is left out.
  std::string_view (*customer_code)(const Movement&) = nullptr;
  // Whether the period's last day is evaluated even when its first day lies after it.
  bool always_evaluates_last_day = false;
};

extern const Source<LoanMovementRecord> kLoanSource;
extern const Source<SavingsMovementRecord> kSavingsSource;
extern const Source<ContributionMovementRecord> kContributionSource;
extern const Source<ExchangeMovementRecord> kExchangeSource;
extern const Source<OperationMovementRecord> kOperationSource;
extern const Source<RemittanceMovementRecord> kRemittanceSource;

}  // namespace vermalia::scan
