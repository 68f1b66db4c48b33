#include "registration/transfer/roads.h"

#include <vector>

#include "frame/core_tables.h"
#include "registration/account_copy.h"
#include "registration/transfer/co_holders.h"
#include "registration/transfer/failures.h"

namespace vermalia::transfer {
namespace {

using R = RegistrationRecord;

Result<> store(const Transfer& transfer, RegistrationRecord& registration) {
  if (transfer.kind.stamps) {
    stamp(transfer.context, transfer.operation[CallerOperationRecord::transaction_number],
          registration);
  }
  return transfer.file.store(registration);
}

// What a stored registration changes elsewhere. Whose accumulations it marks, and with which date,
// is for `model` to say.
Result<> follow_up(const Transfer& transfer, const RegistrationRecord& stored,
                   const RegistrationRecord& model) {
  if (is_printed_accumulation(stored)) {
    const Result<> marked = transfer.file.mark_accumulations_printed(model);
    if (!marked) return marked;
  }
  if (!transfer.kind.keeps_person_register) return {};
  return transfer.persons.note_participants(stored);
}

class StationRoad {
 public:
  explicit StationRoad(const Transfer& transfer)
      : transfer_(transfer), currencies_(transfer.context, kCurrencies) {}

  Result<> take(const RegistrationRecord& first) {
    for (Found<R> read = std::optional(first);; read = transfer_.station.next()) {
      if (!read) return read.error();
      if (!*read) return {};
      if (const Result<> moved = move(**read); !moved) return moved;
    }
  }

 private:
  Result<> move(RegistrationRecord& registration) {
    if (const Result<> translated = translate_currency(registration); !translated)
      return translated;
    if (const Result<> stored = store(transfer_, registration); !stored) return stored;
    if (const Result<> erased = transfer_.station.erase_last_read(); !erased) return erased;
    return follow_up(transfer_, registration, registration);
  }

  Result<> translate_currency(RegistrationRecord& registration) {
    if (!transfer_.kind.translates_currency) return {};
    const Context& context = transfer_.context;
    const Found<CurrencyRecord> currency =
        currencies_.find(context.institution(), registration[R::currency_code]);
    if (!currency) return reported(context, Operation::get_equal, currency.error());
    if (*currency) registration.set(R::currency_code, (**currency)[CurrencyRecord::alternate_code]);
    return {};
  }

  const Transfer& transfer_;
  CachedLookup<CurrencyRecord> currencies_;
};

class SavingsRoad {
 public:
  SavingsRoad(const Transfer& transfer, const RegistrationRecord& first_of_station,
              const SavingsAccountRecord& account)
      : transfer_(transfer),
        account_(account),
        copy_(transfer.context, account_key(), AccountCopy::Access::read_and_erase),
        co_holders_(transfer.context),
        model_(first_of_station) {}

  Result<> take() {
    const Reply read = copy_.read_first(registration_);
    if (read.failed()) return reported(transfer_.context, Operation::get_first, read.error());
    if (!read) {
      copy_.remove();
      return take_station_road(transfer_, model_);
    }
    if (const Result<> listed = list_co_holders(); !listed) return listed;
    return move_all();
  }

 private:
  std::string_view account_key() const { return account_[SavingsAccountRecord::account_key]; }

  // Before the first store: once a registration has left the copy, nothing may stand between it and
  // those of its co-holders.
  Result<> list_co_holders() {
    if (!transfer_.kind.registers_co_holders || !account_.is_joint()) return {};
    const auto documents = co_holders_.of(account_);
    if (!documents) return documents.error();
    co_holder_documents_ = *documents;
    return {};
  }

  // Even a failed follow-up looks whether the copy is now empty. If it is, the station copy must be
  // rid of the account's registrations, or the next transfer would store them again.
  Result<> move_all() {
    for (;;) {
      RegistrationRecord stored = registration_;
      if (const Result<> moved = move(stored); !moved) return moved;
      const Result<> followed_up = complete(stored);

      const Reply read = copy_.read_next(registration_);
      if (read.failed()) return reported(transfer_.context, Operation::get_next, read.error());
      if (!read) {
        const Result<> finished = finish();
        return finished ? followed_up : finished;
      }
      if (!followed_up) return followed_up;
    }
  }

  // After a failed erase the co-holders are left to the next transfer only if it will find the
  // registration: a duplicate is the lesser harm.
  Result<> move(RegistrationRecord& stored) {
    if (const Result<> inserted = store(transfer_, stored); !inserted) return inserted;
    const Result<> erased =
        required(transfer_.context, Operation::erase, copy_.erase(registration_));
    if (!erased && !copy_.surely_holds(registration_)) ignore(complete(stored));
    return erased;
  }

  // The co-holders are registered even when the follow-up fails.
  Result<> complete(const RegistrationRecord& stored) {
    const Result<> followed_up = follow_up(transfer_, stored, model_);
    register_co_holders(stored);
    return followed_up;
  }

  // One that cannot be stored is reported, and holds up nobody else.
  void register_co_holders(const RegistrationRecord& stored) {
    for (const IdentityDocument& document : co_holder_documents_) {
      auto registration = co_holders_.as_beneficiary(document, stored);
      if (!registration) continue;
      model_ = *registration;
      ignore(store(transfer_, *registration));
    }
  }

  Result<> finish() {
    copy_.remove();
    return transfer_.station.discard_those_of(account_key());
  }

  const Transfer& transfer_;
  const SavingsAccountRecord& account_;
  AccountCopy copy_;
  CoHolders co_holders_;
  std::vector<IdentityDocument> co_holder_documents_;
  RegistrationRecord registration_;  // the one last read from the copy, under its own key
  RegistrationRecord model_;         // the station's first, and then the latest co-holder's
};

}  // namespace

Result<> take_station_road(const Transfer& transfer, const RegistrationRecord& first) {
  return StationRoad(transfer).take(first);
}

Result<> take_savings_road(const Transfer& transfer, const RegistrationRecord& first,
                           const SavingsAccountRecord& account) {
  return SavingsRoad(transfer, first, account).take();
}

}  // namespace vermalia::transfer
