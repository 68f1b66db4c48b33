// The usage record that every call of every program leaves with the suite.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "frame/context.h"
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

// The eight digits of a date or a time, remembered from the last one asked for. Each call takes
// four of them, mostly of one day and often of one hundredth.
class StampDigits {
 public:
  StampDigits() { put_digits(digits_, number_); }

  std::string_view of(int32_t number) {
    if (number != number_) {
      number_ = number;
      put_digits(digits_, number);
    }
    return {digits_.data(), digits_.size()};
  }

 private:
  int32_t number_ = 0;
  std::array<char, 8> digits_;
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
  StampDigits dates_;
  StampDigits times_;
};

}  // namespace vermalia
