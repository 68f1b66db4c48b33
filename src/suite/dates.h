// The suite's date routines. Their way of counting holds wherever a rule counts days or months.
#pragma once

#include "frame/context.h"

namespace vermalia {

class SuiteDates {
 public:
  explicit SuiteDates(const Context& context);

  // From 0 to 9999; 0 when the suite gives no answer.
  int days_between(Date first, Date second);
  // `months` is at most 9999. The date is all zeros when the suite gives no answer.
  Date months_before(Date date, int64_t months);
  bool is_valid(Date date);

 private:
  CommonArea& common_;
  Callee& day_counter_;
  Callee& month_counter_;
  Callee& date_check_;
};

}  // namespace vermalia
