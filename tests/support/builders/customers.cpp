#include "support/builders/customers.h"

#include <array>

#include "suite/codes.h"
#include "suite/customers.h"

namespace vermalia::builders {
namespace {

constexpr std::array kGivenNames{"ANA", "LUIS", "ROSA", "MARIO", "ELENA", "PABLO", "IRENE"};
constexpr std::array kSurnames{"ALBORNO", "BRISALES", "CARDUNA", "DELMORO", "ESPINAL", "FONTERA",
                               "GALVARO", "HUERTAL",  "IBARENA", "JARAMAL", "LOMBARA"};
constexpr std::array kStreets{"CALLE LOS SAUCES", "AVENIDA DEL MOLINO", "PASAJE LA NORIA"};

template <size_t Count>
std::string_view pick(const std::array<const char*, Count>& texts, int number) {
  return texts[static_cast<size_t>(number) % Count];
}

void name(CustomerRecord& customer, std::string_view given_names, std::string_view first_surname,
          std::string_view second_surname) {
  customer.set(CustomerRecord::given_names, given_names);
  customer.set(CustomerRecord::first_surname, first_surname);
  customer.set(CustomerRecord::second_surname, second_surname);
  customer.set(CustomerRecord::name, concat(given_names, ' ', first_surname, ' ', second_surname));
}

}  // namespace

CustomerRecord customer(int number) {
  auto record = of_institution<CustomerRecord>();
  record.set(CustomerRecord::customer_code, digits(number, 8));
  name(record, pick(kGivenNames, number), pick(kSurnames, number), pick(kSurnames, number / 11));
  record.set(CustomerRecord::street, pick(kStreets, number));
  record.set(CustomerRecord::street_number, std::to_string(100 + number % 900));
  record.set(CustomerRecord::locality, kHomeLocality);
  record.set(CustomerRecord::birth_date, Date(19800615));
  record.set(CustomerRecord::office_code, kHomeOffice);
  record.set(CustomerRecord::state, CustomerRecord::kActive);

  const std::string card = digits(40'000'000 + number, 8);
  record.set(CustomerRecord::first_document_institution, kInstitution);
  record.set(CustomerRecord::first_document, identity_document(kIdentityCard, card));
  record.set(CustomerRecord::second_document_institution, kInstitution);
  record.set(CustomerRecord::second_document, identity_document(kTaxCard, concat("10", card, "1")));

  record.set(CustomerRecord::type_code, kPersonType);
  record.set(CustomerRecord::country_code, kHomeCountry);
  record.set(CustomerRecord::classification_code, kClassification);
  record.set(CustomerRecord::phones[0], concat("555", digits(number, 6)));
  record.set(CustomerRecord::activity_code, kActivity);
  record.set(CustomerRecord::condition_code, "01");
  record.fill(CustomerRecord::loan_exemption, '0');
  return record;
}

CustomerRecord company(int number) {
  CustomerRecord record = customer(number);
  name(record, "COMERCIAL", pick(kSurnames, number), "SAC");
  record.set(CustomerRecord::type_code, kCompanyType);
  record.set(CustomerRecord::condition_code, "02");
  return record;
}

LoanRecord loan_of(const CustomerRecord& borrower, int number) {
  LoanRecord loan;
  loan.set(LoanRecord::customer_key, borrower[CustomerRecord::customer_key]);
  loan.set(LoanRecord::qualifier, LoanRecord::kCurrent);
  loan.set(LoanRecord::loan_number, concat("0100010001", digits(number, 6)));
  loan.set(LoanRecord::currency_code, kLocalCurrency);
  loan.set(LoanRecord::application_number, digits(number, 10));
  loan.set(LoanRecord::balance, units(20'000));
  loan.set(LoanRecord::start_date, Date(20250115));
  loan.set(LoanRecord::maturity_date, Date(20280115));
  loan.set(LoanRecord::settlement_date, Date());
  loan.set(LoanRecord::office_code, borrower[CustomerRecord::office_code]);
  return loan;
}

LoanRecord settled_on(LoanRecord loan, Date day) {
  loan.set(LoanRecord::qualifier, LoanRecord::kSettled);
  loan.set(LoanRecord::settlement_date, day);
  loan.set(LoanRecord::balance, Money());
  return loan;
}

LoanApplicationRecord application_of(const LoanRecord& loan) {
  LoanApplicationRecord application;
  application.set(LoanApplicationRecord::application_key, loan.application_key());
  for (const auto code : LoanApplicationRecord::activity_codes) application.fill(code, '0');
  application.set(LoanApplicationRecord::activity_codes[0], kActivity);
  return application;
}

ChargeTypeRecord deductible_charge_type() {
  auto type = of_institution<ChargeTypeRecord>();
  type.set(ChargeTypeRecord::charge_group, "1");
  type.set(ChargeTypeRecord::charge_code, "001");
  type.set(ChargeTypeRecord::deduction_mark, ChargeTypeRecord::kDeductible);
  return type;
}

LoanChargeRecord charge_on(const LoanRecord& loan, Money amount, int number) {
  const ChargeTypeRecord type = deductible_charge_type();
  LoanChargeRecord charge;
  charge.set(LoanChargeRecord::application_key, loan.application_key());
  charge.set(LoanChargeRecord::charge_group, type[ChargeTypeRecord::charge_group]);
  charge.set(LoanChargeRecord::sequence, digits(number, 1));
  charge.set(LoanChargeRecord::charge_code, type[ChargeTypeRecord::charge_code]);
  charge.set(LoanChargeRecord::amount, amount);
  return charge;
}

SavingsAccountRecord account_of(const CustomerRecord& holder, int number) {
  SavingsAccountRecord account;
  account.set(SavingsAccountRecord::institution_code, holder[CustomerRecord::institution_code]);
  account.set(SavingsAccountRecord::office_code, holder[CustomerRecord::office_code]);
  account.set(SavingsAccountRecord::product_code, "001");
  account.set(SavingsAccountRecord::currency_code, kLocalCurrency);
  account.set(SavingsAccountRecord::serial_number, holder[CustomerRecord::customer_code].substr(1));
  account.set(SavingsAccountRecord::check_digit, digits(number, 1));
  account.set(SavingsAccountRecord::holder_name, holder[CustomerRecord::name]);
  account.set(SavingsAccountRecord::account_class, '1');
  account.set(SavingsAccountRecord::holder_document, holder[CustomerRecord::first_document]);
  account.set(SavingsAccountRecord::balance, units(3'000));
  return account;
}

std::string written_number_of(const SavingsAccountRecord& account) {
  return concat(account[SavingsAccountRecord::office_code], '-',
                account[SavingsAccountRecord::product_code], '-',
                account[SavingsAccountRecord::currency_code], '-',
                account[SavingsAccountRecord::serial_number], '-',
                account[SavingsAccountRecord::check_digit]);
}

SavingsAccountRecord joint_account_of(const CustomerRecord& holder, int number) {
  SavingsAccountRecord account = account_of(holder, number);
  account.set(SavingsAccountRecord::account_class, '2');
  return account;
}

CoHoldersRecord co_holders_of(const SavingsAccountRecord& account,
                              std::initializer_list<CustomerRecord> co_holders) {
  CoHoldersRecord record;
  record.set(CoHoldersRecord::account_key, account[SavingsAccountRecord::account_key]);
  size_t place = 0;
  for (const CustomerRecord& co_holder : co_holders) {
    const IdentityDocument& document = co_holder[CustomerRecord::first_document];
    CoHolderEntry& entry = record.group(CoHoldersRecord::co_holders.at(place++));
    entry.set(CoHolderEntry::document_type, document[IdentityDocument::type]);
    entry.set(CoHolderEntry::document_number, document[IdentityDocument::number]);
  }
  return record;
}

ContributionRecord contributions_of(const CustomerRecord& member, Money balance) {
  ContributionRecord record;
  record.set(ContributionRecord::customer_key, member[CustomerRecord::customer_key]);
  record.set(ContributionRecord::currency_code, kLocalCurrency);
  record.set(ContributionRecord::balance, balance);
  return record;
}

}  // namespace vermalia::builders
