/*
 * Adds up the money one beneficiary has moved since the start of last month, and later marks the
 * registrations that made up the sum. The constructor walks the station's copy in beneficiary and
 * date order, signs each stored amount through share_of and keeps the keys of those it counted.
 * take reads the same keys back and writes the marks. Because the two steps are apart, a caller
 * can look at the total first and leave the registrations unmarked for a later sum.
 */
#include "registration/teller/monthly_accumulation.h"

#include <optional>

#include "registration/teller/storing.h"
#include "suite/codes.h"

namespace vermalia::teller {
namespace {

using R = RegistrationRecord;

// Money that comes in adds to the total and money that goes out takes from it. Nothing for a module
// that has no part in the accumulation.
std::optional<Money> share_of(const RegistrationRecord& registration) {
  const std::string_view module = registration.text(R::module_code);
  const std::string_view subtype = registration.text(R::operation_class);
  const Money amount = registration[R::local_amount];
  const auto added_for = [&](std::initializer_list<std::string_view> subtypes) {
    return is_one_of(subtype, subtypes) ? amount : -amount;
  };
  if (module == kContributionsModule) return added_for({"01"});
  if (module == kSavingsModule) return added_for({"01", "05", "06", "18", "22", "25", "27"});
  // Subtype 13 weighs nothing but still has a share, so its key is kept and take marks it with the
  // rest.
  if (module == kLoansModule) return subtype == "13" ? Money() : -amount;
  if (module == kOperationsModule) return added_for({"90", "97", "98", "99"});
  if (module == kExchangeModule) return added_for({"01", "06"});
  return std::nullopt;
}

// Day zero, which lies before every day of that month.
Date start_of_last_month(Date today) {
  // A working date of 15 March 2024 gives day zero of February 2024, and 15 January 2024 gives day
  // zero of December 2023.
  return today.month() == 1 ? Date::of(today.year() - 1, 12, 0)
                            : Date::of(today.year(), today.month() - 1, 0);
}

bool have_same_beneficiary(const RegistrationRecord& one, const RegistrationRecord& other) {
  return one[R::institution_code] == other[R::institution_code] &&
         one.document(Role::beneficiary) == other.document(Role::beneficiary);
}

}  // namespace

MonthlyAccumulation::MonthlyAccumulation(const Context& context, const RegistrationRecord& latest)
    : context_(context), total_(latest[R::local_amount]) {
  R first;
  first.set(R::institution_code, latest[R::institution_code]);
  first.document(Role::beneficiary) = latest.document(Role::beneficiary);
  first.set(R::operation_date, start_of_last_month(context.working_date()));

  Table<R> station = station_copy(context, OpenMode::normal);
  for (const R& earlier : station.scan(first, R::kByBeneficiaryAndDate)) {
    // The index runs on into the next beneficiary, so the first registration of someone else ends
    // the sum.
    if (!have_same_beneficiary(earlier, latest)) break;
    if (earlier[R::form_mark] == R::kPrinted) {
      if (earlier[R::stamp_mark] == R::kTakenIntoTotal) continue;
      break;
    }
    const std::optional<Money> share = share_of(earlier);
    if (earlier[R::accum_mark] == R::kIndividual || !share) continue;
    // A latest amount of 4,000, with stored savings movements of 3,000 under subtype 01 and 1,000
    // under 02, comes to 6,000.
    total_ += *share;
    counted_keys_.emplace_back(earlier[R::key]);
  }
}

void MonthlyAccumulation::take() const {
  Table<R> station = station_copy(context_, OpenMode::normal);
  for (const std::string& key : counted_keys_) {
    R counted;
    counted.set(R::key, key);
    // Only the key is set before this read, which fills in the rest, so the update below changes
    // the two marks and keeps the other fields.
    if (!station.get_equal(counted)) continue;
    counted.set(R::form_mark, R::kPrinted);
    counted.set(R::stamp_mark, R::kTakenIntoTotal);
    ignore(station.update(counted));
  }
}

}  // namespace vermalia::teller
