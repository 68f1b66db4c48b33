// The relevant operations as an indexed work file, which stays for the caller and is not converted.
#pragma once

#include "exports/export_names.h"
#include "exports/export_outcome.h"
#include "exports/report_line.h"
#include "frame/local_file.h"
#include "suite/loan_movement_record.h"

namespace vermalia::exports {

class IndexedReport {
 public:
  // Creates the file. A failure shows at the first `add`, or else in `finish`.
  IndexedReport(const Context& context, const ExportNames& names, std::string_view period);

  // False when the write failed. `opener` is the first movement of the item's group.
  bool add(const ReportItem& item, const LoanMovementRecord& opener);

  // Closes the file, and keeps it unless the selection stopped without a message: nothing would
  // then tell the user that the file is short.
  void finish(const Outcome<>& selection);

 private:
  const Context& context_;
  std::string period_;
  WorkFile file_;
  bool is_created_;
  int64_t record_count_ = 0;
};

}  // namespace vermalia::exports
