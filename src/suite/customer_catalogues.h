// The catalogues of the customers module.
#pragma once

#include "fields/record.h"
#include "suite/codes.h"

namespace vermalia {

// An identity document that customers of one type may hold. An unused entry has a blank type.
struct DocumentTypeEntry : Record<27> {
  static constexpr Text<0, 2> document_type{};
  static constexpr Text<2, 15> description{};
  static constexpr Text<21, 2> class_code{};
};

// `kCustomerTypes`.
struct CustomerTypeRecord : Record<468> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 5> type_code{};
  static constexpr Text<9, 15> description{};
  static constexpr Text<39, 2> kind{};
  static constexpr Repeated<41, 15, encoding::Group<DocumentTypeEntry>> document_types{};

  static constexpr std::string_view kPerson = "01";
  static constexpr std::string_view kCompany = "02";

  bool is_company() const { return (*this)[kind] == kCompany; }
  // Customers of two kinds are never monitored, scored or reported.
  bool is_exempt() const { return is_one_of((*this)[kind], {"03", "07"}); }
};

// `kCustomerClassifications`.
struct ClassificationRecord : Record<123> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 4> classification_code{};
  static constexpr Text<8, 80> description{};
  static constexpr Digits<88, 6> score{};
  static constexpr Char<94> tax_switch{};  // 'S': one of the next two scores counts instead
  static constexpr Digits<95, 6> score_with_tax_number{};
  static constexpr Digits<101, 6> score_without_tax_number{};
};

// `kCountries`.
struct CountryRecord : Record<65> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 4> country_code{};
  static constexpr Text<8, 30> description{};
  static constexpr Text<8, 20> nationality{};  // as much of it as a registration holds
  static constexpr Digits<38, 3> score{};
  static constexpr Text<45, 4> nationality_code{};

  static constexpr int kByDescription = 1;
};

// `kEconomicActivities`.
struct EconomicActivityRecord : Record<113> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 7> activity_code{};
  static constexpr Text<11, 80> description{};
};

// What follows the locality in the key of every location that this module reads.
constexpr std::string_view kWholeLocality = "0000";

// `kLocations`.
struct LocationRecord : Record<130> {
  static constexpr Text<0, 24> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 16> locality{};
  static constexpr Text<20, 4> subdivision{};
  static constexpr Text<24, 30> name{};
  static constexpr Digits<108, 6> score{};
};

// `kLocationExtensions`.
struct LocationExtensionRecord : Record<76> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 16> locality{};
  static constexpr Text<20, 4> subdivision{};
};

}  // namespace vermalia
