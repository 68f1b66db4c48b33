// Messages to the user. Their texts are in the suite's catalogue.
#pragma once

#include "frame/context.h"

namespace vermalia {

enum class Message {
  customer_missing = 10844,
  loan_currency_missing = 10846,
  work_file_not_written = 10849,
  work_file_not_read = 10850,
  final_file_not_written = 10851,
  institution_missing = 10854,
  institution_without_country = 10855,
  institution_country_missing = 10856,
  cash_thresholds_missing = 10862,
  daily_value_missing = 110175,
  alert_missing = 110314,
  institution_not_set_up = 110518,
  scoring_parameters_missing = 110519,
  activity_code_missing = 110520,
  alert_details_missing = 110522,
  alert_without_reasons = 1105253,
};

// The code stays in the common area, where the suite may also leave the text.
inline void show_message(const Context& context, Message message) {
  context.common.set(CommonArea::message_code, static_cast<int>(message));
  context.unit.find("Sdaxr53")(context.common);
}

}  // namespace vermalia
