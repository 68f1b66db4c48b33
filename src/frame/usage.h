// The usage record that every call of every program leaves with the suite.
#pragma once

#include <string_view>

#include "frame/context.h"
#include "frame/kept_digits.h"
#include "schema/service_records.h"
#include "schema/table_interface.h"

namespace vermalia {

// The four fields that a program passes to the usage table: a table program's are its caller's.
struct CallFields {
  OperationArgument& operation;
  StatusArgument& status;
  KeyNumberArgument& key_number;
  OpenModeArgument& open_mode;
};

class Usage {
 public:
  explicit Usage(std::string_view program_tag);

  // An insert, update or delete is counted whatever its outcome. A get next is logged untagged.
  void begin(const Context& context, Operation operation);

  // Logs the call, and leaves "00002", "0000" and "000" in the operation, key number and open mode.
  // Gives the program's return value.
  int end(const Context& context, const CallFields& fields);

 private:
  UsageRecord blank_record_;
  UsageRecord record_;  // the current call's, from its entry to its exit
  UsageArea area_;      // the usage table's own, handed back to it at every call
  // The digits of the last date and time written. They only spare work: no call sees them.
  KeptDigits<UsageRecord::start_date.kWidth> dates_;
  KeptDigits<UsageRecord::start_time.kWidth> times_;
};

}  // namespace vermalia
