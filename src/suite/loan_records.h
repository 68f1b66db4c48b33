// The loans module's loans, and what hangs on them.
#pragma once

#include <string>

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia {

// `kLoans`.
struct LoanRecord : Record<358> {
  static constexpr Text<0, 30> key{};
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<12, 2> qualifier{};
  static constexpr Text<14, 16> loan_number{};
  static constexpr Text<14, 6> product_code{};
  static constexpr Text<30, 3> currency_code{};
  static constexpr Text<33, 10> application_number{};
  static constexpr Amount<49> balance{};
  static constexpr DisplayDate<57> start_date{};
  static constexpr DisplayDate<148> maturity_date{};
  static constexpr DisplayDate<209> settlement_date{};
  static constexpr Text<321, 3> office_code{};

  // Institution, qualifier, currency, customer, loan number.
  static constexpr int kByCurrencyAndCustomer = 7;
  // Institution, customer, qualifier, currency, loan number.
  static constexpr int kByCustomerAndCurrency = 8;

  // The qualifiers.
  static constexpr std::string_view kCurrent = "00";
  static constexpr std::string_view kSettled = "99";

  bool is_current() const { return (*this)[qualifier] == kCurrent; }

  // What the loan's movements begin with.
  std::string loan_key() const { return concat((*this)[customer_key], (*this)[loan_number]); }
  // What its application, its profile and its charges begin with.
  std::string application_key() const {
    return concat((*this)[customer_key], (*this)[product_code], (*this)[application_number]);
  }
  std::string product_key() const {
    return concat((*this)[institution_code], (*this)[product_code]);
  }
};

// `kLoanApplications`.
struct LoanApplicationRecord : Record<607> {
  static constexpr Text<0, 28> application_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<12, 6> product_code{};
  // The economic activities that the loan is for.
  static constexpr Repeated<212, 7, encoding::Text<7>, 22> activity_codes{};

  static bool is_unused(std::string_view activity_code) { return activity_code.starts_with("00"); }
};

// `kLoanProfiles`: the borrower's means, as assessed for one application.
struct LoanProfileRecord : Record<1064> {
  static constexpr Text<0, 28> application_key{};
  static constexpr Repeated<531, 30, encoding::Amount, 16> incomes{};
  static constexpr Repeated<539, 30, encoding::Amount, 16> expenses{};
};

// `kLoanProducts`: what stands for a loan that has no profile or no activity of its own.
struct LoanProductRecord : Record<1443> {
  static constexpr Text<0, 10> product_key{};
  static constexpr Amount<300> profile_amount{};  // its sign does not count
  static constexpr Text<308, 7> activity_code{};
};

// `kLoanCharges`.
struct LoanChargeRecord : Record<71> {
  static constexpr Text<0, 33> key{};
  static constexpr Text<0, 28> application_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<28, 1> charge_group{};
  static constexpr Text<29, 1> sequence{};
  static constexpr Text<30, 3> charge_code{};
  static constexpr Amount<34> amount{};
};

// `kChargeTypes`.
struct ChargeTypeRecord : Record<771> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 1> charge_group{};
  static constexpr Text<5, 3> charge_code{};
  static constexpr Char<68> deduction_mark{};

  static constexpr char kDeductible = '1';
};

// `kListedPersons`. Only being listed counts.
struct ListedPersonRecord : Record<610> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Group<4, IdentityDocument> document{};
};

}  // namespace vermalia
