// A teller with registrations to transfer. Each is told from the others by its amount.
#pragma once

#include "frame/services.h"
#include "support/vocabulary.h"
#include "tables/person_register_record.h"

namespace vermalia::testing {

using R = RegistrationRecord;

constexpr std::string_view kFull = "OVRMR03R";
constexpr std::string_view kReduced = "OVRMR03RA";
constexpr Date kDay(20260318);

// Customer `performer` pays `amount` into the account of customer 7.
inline R deposit(int amount, int performer = 1) {
  return printed(
      registration({customer(performer), customer(2), customer(7)}, kDay, units(amount), amount));
}

// With 'S' and a date the registration starts a marks pass over earlier ones; with 'N' and the
// default zero date it is one that such a pass can mark.
inline R accumulation(R registration, char form_mark, Date date = Date()) {
  registration.set(R::accum_mark, 'A');
  registration.set(R::form_mark, form_mark);
  registration.set(R::accum_date, date);
  return registration;
}

inline std::vector<int> amounts_of(const std::vector<R>& registrations) {
  std::vector<int> amounts;
  amounts.reserve(registrations.size());
  for (const R& registration : registrations) {
    // Whole units only: any cents are cut off. The order of the registrations is kept.
    amounts.push_back(static_cast<int>(registration[R::local_amount].cents() / 100));
  }
  return amounts;
}

struct Teller {
  Teller() {
    // Operation types other than these two are unknown to the programs, which the failure tests
    // rely on.
    store(user.context(), operation_type(kSavingsDeposit), operation_type(kLoanPayment), account);
  }

  void at_station(const std::vector<R>& registrations) {
    Filler<R> station(user.context(), kStationRegistrations);
    for (const R& registration : registrations) station.add(registration);
  }
  void in_account_copy(const std::vector<R>& registrations) {
    write_account_copy(user.context(), account, registrations);
  }

  void transfer_payment(std::string_view program = kFull) {
    // The return value is 0 even in tests where the transfer fails; failures show in
    // watch.reports. 654321 is the transaction number that the full program stamps on what it
    // stores.
    EXPECT_EQ(user.call(program, caller_operation(kLoanPayment, 654321)), 0);
  }
  void transfer_deposit(std::string_view program = kFull) {
    EXPECT_EQ(user.call(program, deposit_into(account, 654321)), 0);
  }

  std::vector<R> stored() { return user.records_of<R>(kRegistrations); }
  std::vector<R> left_at_station() { return user.records_of<R>(kStationRegistrations); }
  // Asks for the file itself, so a copy without registrations still counts as present.
  bool has_station_copy() {
    return file_exists(user.context(), R"(C:\qort\sistemas\temp\00000001OVRMA01.dat)");
  }
  std::vector<std::string> account_files() const { return installation.work_files(); }

  // The log's entries for one table, as their kinds of change.
  std::vector<std::string> changes_logged(std::string_view table) {
    // Keeps the order of the log. "00" stands for an insertion and "01" for an update.
    std::vector<std::string> changes;
    for (const IntegraLogRecord& entry : user.integration_log()) {
      if (!holds(entry[IntegraLogRecord::table_tag], table)) continue;
      changes.emplace_back(entry[IntegraLogRecord::change_kind]);
    }
    return changes;
  }

  // The order of these members matters: the workstation is built on the installation, and `watch`
  // refers into the workstation. They are destroyed in reverse, so the installation outlives its
  // user.
  Installation installation;
  Workstation user{installation};
  WatchedPlatform& watch = user.watch();
  SavingsAccountRecord account = joint_account_of(customer(7));
};

// The framework builds a new object for each test, so every test starts with its own installation
// and an empty station.
class TransferTest : public ::testing::Test, public Teller {};

}  // namespace vermalia::testing
