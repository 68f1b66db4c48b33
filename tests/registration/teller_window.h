// A teller's station in the made-up institution, on 20 March 2026 at 10:30:45.
#pragma once

#include "support/vocabulary.h"

namespace vermalia::testing {

using P = PersonBlock;
using R = RegistrationRecord;

constexpr Date kToday{20260320};
constexpr std::string_view kFull = "OVRMR02";
constexpr std::string_view kReduced = "OVRMR02A";

// The thresholds are 1,000.00, 35,000.00 and 150,000.00 a month; in the foreign currency, at 3.5,
// they are 300.00, 10,000.00 and 50,000.00. Ana is a customer; Luis and Rosa are not.
class TellerWindow : public ::testing::Test {
 protected:
  TellerWindow() {
    store_catalogues(context);
    store_parameters(context, kToday, kToday);
    store(context, ana);
  }

  // Ana's deposit into her own account.
  TellerOperation deposit_of(std::string_view program, Money amount, int transaction = 1) const {
    TellerOperation deposit = cash_deposit({ana}, kToday, amount, transaction);
    deposit.program = program;
    return deposit;
  }

  // The same with a record that holds nothing yet but the amount and the transaction number.
  TellerOperation new_deposit_of(std::string_view program, Money amount, int transaction = 1) {
    TellerOperation deposit = deposit_of(program, amount, transaction);
    deposit.initialise(context);
    deposit.registration.set(R::transaction_amount, amount);
    deposit.registration.set(R::transaction_number, transaction);
    return deposit;
  }

  std::vector<R> stored() { return user.records_of<R>(kStationRegistrations); }

  // From now on `sent` gets every call of the print service.
  void watch_printing() {
    user.watch().intercept("Impresoras", [this](Arguments arguments) {
      sent.push_back(arguments.as<PrintServiceBlock>(1));
      return false;
    });
  }

  Installation installation;
  Workstation user{installation};
  Context context = user.context();
  const CustomerRecord ana = customer(7);
  const CustomerRecord luis = customer(8);
  const CustomerRecord rosa = customer(9);
  std::vector<PrintServiceBlock> sent;
};

// A field of a participant, without its padding.
template <class Encoding>
std::string text_of(const R& registration, Role role, Field<P::kSize, Encoding> field) {
  return std::string(trim_right(registration.text(R::of(role, field))));
}

}  // namespace vermalia::testing
