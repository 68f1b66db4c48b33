#include "exports/alert_reasons.h"

#include <utility>

namespace vermalia::exports {
namespace {

using Alert = AlertRecord;

// Only the digits count, whatever the sign is. So an amount that cannot be read is a finding, and
// does not keep its alert from the authority.
bool is_set(std::string_view packed) {
  const auto last_digit = static_cast<unsigned char>(packed.back()) >> 4;
  return last_digit != 0 || !is_all(packed.substr(0, packed.size() - 1), '\0');
}

}  // namespace

std::string reasons_of(const Alert& alert) {
  const std::pair<bool, std::string_view> findings[] = {
      {is_set(alert.text(Alert::profile_total)), "Cliente ha superado su perfil transaccional"},
      {is_set(alert.text(Alert::look_back_total)),
       "Cliente con acumualdo que supera su perfil transaccional"},
      {!is_all(alert[Alert::locality_first_level], '0'),
       "Cliente ha realizado la operacion fuera de su localidad"},
      {!is_blank(alert[Alert::other_payer]), "Prestamo con pago de un tercero"},
      {is_set(alert.text(Alert::payment_total)), "Cliente con pagos superiores"},
      {is_set(alert.text(Alert::split_total)), "Cliente con pagos fraccionados superiores"},
      {!is_all(alert.text(Alert::payoff_days), '0'),
       "Cliente ha liquidado su prestamo anticipadamente"}};

  std::string reasons;
  for (const auto& [is_found, reason] : findings) {
    if (is_found) reasons += concat(reasons.empty() ? "" : " , ", reason);
  }
  return reasons;
}

}  // namespace vermalia::exports
