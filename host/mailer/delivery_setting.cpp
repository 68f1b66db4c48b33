#include <cstdlib>

#include "fields/text.h"
#include "host/mailer/delivery.h"

namespace qort {

std::optional<Delivery> delivery_setting(std::string& problem) {
  const char* const setting = std::getenv(kDeliverySetting);
  const std::string_view delivery = setting && *setting ? setting : "outbox";
  for (const Delivery way : {Delivery::outbox, Delivery::smtp}) {
    if (delivery == setting_for(way)) return way;
  }
  problem =
      vermalia::concat(kDeliverySetting, " \"", delivery, R"(" is neither "outbox" nor "smtp")");
  vermalia::blank_controls(problem);
  return std::nullopt;
}

std::string_view setting_for(Delivery delivery) {
  return delivery == Delivery::smtp ? "smtp" : "outbox";
}

}  // namespace qort
