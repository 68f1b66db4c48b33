#include "suite/accounts.h"

#include "frame/paths.h"
#include "schema/suite_tables.h"

namespace vermalia {
namespace {

struct WrittenAccountNumber : Record<21> {
  static constexpr Text<0, 3> office_code{};
  static constexpr Text<4, 3> product_code{};
  static constexpr Text<8, 3> currency_code{};
  static constexpr Text<12, 7> serial_number{};
  static constexpr Text<20, 1> check_digit{};
};

constexpr std::string_view kAlternateTablesOption = "FYeDT131";

bool uses_alternate_tables(const Context& context) {
  return holds(context.common[CommonArea::option_id], kAlternateTablesOption);
}

}  // namespace

const TableInterface& savings_accounts_table(const Context& context) {
  return uses_alternate_tables(context) ? kAlternateSavingsAccounts : kSavingsAccounts;
}

const TableInterface& contributions_table(const Context& context) {
  return uses_alternate_tables(context) ? kAlternateContributions : kContributions;
}

std::string account_key_of(std::string_view institution, std::string_view written_number) {
  WrittenAccountNumber number;
  number.set_text(written_number);
  return concat(
      institution, number[WrittenAccountNumber::office_code],
      number[WrittenAccountNumber::product_code], number[WrittenAccountNumber::currency_code],
      number[WrittenAccountNumber::serial_number], number[WrittenAccountNumber::check_digit]);
}

std::optional<std::string> account_file_path(const CommonArea& common, std::string_view account_key,
                                             std::string_view name) {
  const std::string owner = concat(common.text(CommonArea::user_id), account_key);
  if (can_steer_path(owner) || can_steer_path(common.text(CommonArea::drive_letter))) {
    return std::nullopt;
  }
  return on_drive(common, concat(kTemporaryFolder, owner, name));
}

}  // namespace vermalia
