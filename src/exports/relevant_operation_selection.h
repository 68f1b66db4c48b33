// The one pass over a period's loan movements that finds the relevant operations.
#pragma once

#include <functional>

#include "exports/export_names.h"
#include "exports/relevant_items.h"

namespace vermalia::exports {

struct SelectionRequest {
  InstitutionReportParams parameters;
  DateText from;
  DateText to;
};

// Takes an item and the first movement of its group. False when it could not write them.
using ItemWriter = std::function<bool(const ReportItem&, const LoanMovementRecord&)>;

// Movements that follow one another under one movement key are a group, and each group whose total
// reaches the threshold is one item. A stop leaves the group in hand unreported.
Outcome<> select_relevant_operations(const Context& context, const RelevantForm& form,
                                     const SelectionRequest& request, const ExportNames& names,
                                     const ItemWriter& write);

}  // namespace vermalia::exports
