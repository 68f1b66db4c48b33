// Where savings accounts and contributions are kept, and the local files of one account.
#pragma once

#include <optional>
#include <string>

#include "frame/context.h"
#include "frame/local_file.h"
#include "frame/registration_record.h"
#include "schema/table_interface.h"

namespace vermalia {

// One menu option of the suite works on tables of its own.
const TableInterface& savings_accounts_table(const Context& context);
const TableInterface& contributions_table(const Context& context);

// The key of the account that is written as "001-002-000-0000123-4".
std::string account_key_of(std::string_view institution, std::string_view written_number);

// The account's registrations, which the suite sets aside for this user.
constexpr std::string_view kAccountCopyName = "Ovrma01.dat";
constexpr vermalia_file_layout kAccountCopyLayout =
    indexed_file(RegistrationRecord::kSize, RegistrationRecord::key.kWidth);

// The path of the user's file `name` for an account. Nothing when the drive, the user id or the
// account key could make it lead somewhere else.
std::optional<std::string> account_file_path(const CommonArea& common, std::string_view account_key,
                                             std::string_view name);

}  // namespace vermalia
