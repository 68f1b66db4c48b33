// What the suite's cash screens pass to the registration programs. The operation type is an
// `OperationTypeRecord`. Each record may be longer in the caller's own layout.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia::teller {

// The movement that the teller is entering, whichever module it belongs to.
struct MovementRecord : Record<492> {
  static constexpr Text<11, 6> transaction_number{};
  static constexpr Text<23, 3> office_code{};
  static constexpr Text<29, 25> office_name{};
  static constexpr Amount<84> amount{};
  static constexpr Amount<92> second_amount{};
  // A loan movement's amount is the sum of fourteen parts, which follow one that does not count.
  static constexpr Amount<372> uncounted_loan_part{};
  static constexpr Repeated<380, 14, encoding::Amount> loan_parts{};
  static constexpr Char<485> kind{};  // lies within the last of those parts

  static constexpr char kNotToBeRegistered = 'B';
};

struct CurrencyGroup : Record<31> {
  static constexpr Digits<4, 3> currency_code{};
  static constexpr Text<27, 4> mark{};
  static constexpr Text<27, 3> short_mark{};  // all but the full declaration print this much
};

using DocumentTypeArgument = Chars<2>;
using DocumentNumberArgument = Chars<18>;
using NameOrAddressArgument = Chars<40>;
using AccountArgument = Chars<28>;  // as it is written: "001-002-000-0000123-4"
using ThresholdGroupArgument = Chars<5>;

using ModeArgument = Chars<2>;
constexpr std::string_view kPrintAndStore = "90";
constexpr std::string_view kPrintOnly = "91";  // any other mode asks for an evaluation

using VerdictArgument = DisplayNumber<2>;
enum class Verdict {
  nothing_due = 0,       // no registration is needed, or it has just been stored
  registration_due = 1,  // the caller completes the record and has it printed and stored
  none = 99,             // after a failure, and after every printing
};

// "1", "2" or "3": the participant whom `OVRMR15` is to complete.
using PersonSelector = Chars<32>;

inline PersonSelector person_selector(Role role) {
  return PersonSelector(digits(static_cast<int>(role) + 1, 1));
}

}  // namespace vermalia::teller
