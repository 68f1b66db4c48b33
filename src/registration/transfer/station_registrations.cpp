/*
 * Walks the station copy from its lowest key and erases registrations on request. `last_read_` is
 * the shared state: a read fills it, `next` goes on from it and `erase_last_read` removes what it
 * names, so an erase belongs between a read and the following one. The file is closed around a
 * change of the command.
 */
#include "registration/transfer/station_registrations.h"

#include "frame/core_tables.h"
#include "frame/station_copy.h"
#include "registration/transfer/failures.h"
#include "suite/accounts.h"
#include "suite/codes.h"

namespace vermalia::transfer {
namespace {

using R = RegistrationRecord;

constexpr std::string_view kNoModule = "000";

// A blank account counts as this account's when the module is the savings one or `000`. A
// registration of another module does not match, even with the same account number.
bool may_be_of(const RegistrationRecord& registration, std::string_view institution,
               std::string_view account_key) {
  const std::string_view account = registration[R::account_number];
  return is_one_of(registration.text(R::module_code), {kSavingsModule, kNoModule}) &&
         (is_blank(account) || account_key_of(institution, account) == account_key);
}

}  // namespace

// The table program chooses its file when it opens, so it is closed whenever the command changes.
StationRegistrations::StationRegistrations(const Context& context)
    : context_(context),
      command_(context.common, CommonArea::command_text),
      was_redirected_(holds(context.common[CommonArea::command_text], kUseRegistrationFile)),
      table_(context, kStationRegistrations, OpenMode::normal) {
  keep();
  if (was_redirected_) context.common.fill(CommonArea::command_text, ' ');
}

// This body runs before `command_` is destroyed, so the file is closed while the command is still
// blank.
StationRegistrations::~StationRegistrations() {
  if (was_redirected_) keep();
}

Found<RegistrationRecord> StationRegistrations::first() {
  last_read_.fill(R::key, '\0');
  return outcome(Operation::get_greater_or_equal, table_.get_at_least(last_read_));
}

Found<RegistrationRecord> StationRegistrations::next() {
  return outcome(Operation::get_next, table_.get_next(last_read_));
}

Result<> StationRegistrations::erase_last_read() {
  return required(context_, Operation::erase, table_.erase(last_read_));
}

Result<> StationRegistrations::discard_those_of(std::string_view account_key) {
  for (Found<RegistrationRecord> read = first();; read = next()) {
    if (!read) return read.error();
    if (!*read) return {};
    if (!may_be_of(last_read_, context_.institution(), account_key)) continue;
    if (const Result<> erased = erase_last_read(); !erased) return erased;
  }
}

void StationRegistrations::keep() { table_.close(); }

void StationRegistrations::remove_if_empty() {
  // A fresh read from the start decides: registrations still waiting for other transfers keep the
  // file from being deleted.
  if (is_missing(first())) return table_.close(kDeleteOnClose);
  keep();
}

Found<RegistrationRecord> StationRegistrations::outcome(Operation operation,
                                                        const Reply& reply) const {
  if (const Result<> read = required_unless_at_end(context_, operation, reply); !read) {
    return read.error();
  }
  // The caller gets a copy and may change it, as the station road does with the currency code,
  // while `last_read_` stays as read for the erase.
  return reply ? std::optional(last_read_) : std::nullopt;
}

}  // namespace vermalia::transfer
