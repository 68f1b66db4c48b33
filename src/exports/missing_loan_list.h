// The list, for the user, of the groups of movements whose loan is missing.
#pragma once

#include "exports/export_names.h"
#include "frame/context.h"
#include "frame/local_file.h"
#include "suite/loan_movement_record.h"

namespace vermalia::exports {

// A run without a missing loan leaves an earlier list as it is. The list is no part of the report,
// so a failure to write it changes nothing.
class MissingLoanList {
 public:
  MissingLoanList(const Context& context, const ExportNames& names);

  // `group` is the movement that opened the group, with the group's sums as its amounts.
  void add(const LoanMovementRecord& group);

 private:
  LocalFile file_;
  bool is_to_be_created_;
};

}  // namespace vermalia::exports
