#include <cstdlib>

#include "fields/text.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<Delivery> delivery_setting(std::string& problem) {
  const char* const setting = std::getenv("QORT_MAIL_DELIVERY");
  const std::string_view delivery = setting && *setting ? setting : "outbox";
  if (delivery == "outbox") return Delivery::outbox;
  if (delivery == "smtp") return Delivery::smtp;
  problem =
      vermalia::concat("QORT_MAIL_DELIVERY \"", delivery, R"(" is neither "outbox" nor "smtp")");
  vermalia::blank_controls(problem);
  return std::nullopt;
}

}  // namespace qort
