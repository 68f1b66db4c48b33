// The codes that the made-up institution's records share.
#pragma once

#include <string_view>

#include "fields/money.h"
#include "fields/record.h"

namespace vermalia::builders {

constexpr std::string_view kInstitution = "0001";
constexpr std::string_view kHomeCountry = "0001";
constexpr std::string_view kForeignCurrency = "001";

// The offices "000" to "003" lie where the customers live; one more lies in another province.
constexpr std::string_view kHomeOffice = "001";
constexpr std::string_view kDistantOffice = "009";
constexpr std::string_view kHomeLocality = "0015000100020000";
constexpr std::string_view kDistantLocality = "0008000300010000";

// The customer types. The first two are also the groups of the cash thresholds.
constexpr std::string_view kPersonType = "00001";
constexpr std::string_view kCompanyType = "00002";
constexpr std::string_view kExemptType = "00003";

constexpr std::string_view kIdentityCard = "1 ";
constexpr std::string_view kTaxCard = "3 ";

constexpr std::string_view kActivity = "4711000";
constexpr std::string_view kClassification = "0001";
constexpr std::string_view kOccupation = "0000012";

// The operation types. All are paid in cash, but for the last.
constexpr std::string_view kContributionPayment = "02001";
constexpr std::string_view kSavingsDeposit = "03001";
constexpr std::string_view kLoanPayment = "04001";
constexpr std::string_view kCounterPayment = "05001";
constexpr std::string_view kCurrencyPurchase = "08001";
constexpr std::string_view kLoanPaymentByTransfer = "04002";

constexpr Money units(int64_t whole_units) { return Money::from_units(whole_units); }
constexpr Money cents(int64_t count) { return Money::from_cents(count); }

// A blank record of the institution.
template <class Layout>
Layout of_institution() {
  Layout record;
  record.set(Layout::institution_code, kInstitution);
  return record;
}

// The same record with one field changed.
template <class Layout, class Encoding>
Layout with(Layout record, Field<Layout::kSize, Encoding> field, typename Encoding::Value value) {
  record.set(field, value);
  return record;
}

}  // namespace vermalia::builders
