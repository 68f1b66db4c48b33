// The operation that the suite is performing when it asks for a transfer.
#pragma once

#include <string>
#include <string_view>

#include "fields/record.h"

namespace vermalia::transfer {

struct CallerOperationRecord : Record<84> {
  static constexpr Text<0, 5> type_code{};
  static constexpr Text<11, 6> transaction_number{};

  // The savings account, in pieces.
  static constexpr Text<61, 7> serial_number{};
  static constexpr Text<68, 2> product_code{};  // without its leading zero
  static constexpr Text<71, 3> currency_code{};
  static constexpr Text<75, 3> office_code{};
  static constexpr Text<83, 1> check_digit{};

  std::string account_key(std::string_view institution) const {
    const auto& self = *this;
    return concat(institution, self[office_code], '0', self[product_code], self[currency_code],
                  self[serial_number], self[check_digit]);
  }
};

}  // namespace vermalia::transfer
