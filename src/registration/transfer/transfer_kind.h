// All that tells the full transfer from the reduced one.
#pragma once

#include <string_view>

#include "registration/transfer/caller_operation_record.h"
#include "schema/arguments.h"

namespace vermalia::transfer {

enum class AccountSource { caller_operation, first_station_registration };

struct TransferKind {
  std::string_view name;
  std::string_view usage_tag;
  std::string_view process_name;
  size_t operation_size = 0;  // how much of the caller's operation is read

  AccountSource account_source = AccountSource::caller_operation;
  bool needs_joint_account = false;  // or else the account's copy is not looked at

  bool stamps = false;
  // Applies on the station road only; a registration from the account's copy keeps its currency
  // code.
  bool translates_currency = false;
  // Applies on the savings road only, and there only to joint accounts.
  bool registers_co_holders = false;
  // Notes the participants of registrations moved out of a copy, not of those made for co-holders.
  bool keeps_person_register = false;
};

inline constexpr TransferKind kFullTransfer{.name = "OVRMR03R",
                                            .usage_tag = "Ovrmr03r",
                                            .process_name = "OVRMR03r",
                                            .operation_size = CallerOperationRecord::kSize,
                                            .stamps = true,
                                            .translates_currency = true,
                                            .registers_co_holders = true,
                                            .keeps_person_register = true};

// Reading stops after the type code, so the account has to come from the station copy. With the
// four switches left off, registrations are stored with the user, date and currency they came
// with.
inline constexpr TransferKind kReducedTransfer{
    .name = "OVRMR03RA",
    .usage_tag = "Ovrmr03ra",
    .process_name = "OVRMR03ra",
    .operation_size = end_of(CallerOperationRecord::type_code),
    .account_source = AccountSource::first_station_registration,
    .needs_joint_account = true};

}  // namespace vermalia::transfer
