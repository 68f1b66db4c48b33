// The records of the core tables, other than the registration.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia {

// When a cash transaction must be registered: by institution, group, office and currency.
struct Ovrma02Record : Record<171> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 5> type_code{};
  static constexpr Text<9, 5> office_code{};  // "00" and the office, or "00000" for every office
  static constexpr Text<14, 3> currency_code{};
  static constexpr Amount<17> value_1{};  // the monthly threshold
  static constexpr Amount<25> value_2{};  // the upper threshold
  static constexpr Amount<33> value_3{};  // the lower threshold
  static constexpr Char<42> registration_switch{};
  static constexpr Amount<43> value_4{};  // a threshold of the capture-system selection
  static constexpr Repeated<51, 50, encoding::Text<2>> selection_codes{};

  // In the registration switch: nothing of this group is registered.
  static constexpr char kNotRegistered = 'N';
};

// A person for whom nothing is registered.
struct Ovrma03Record : Record<125> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Group<4, IdentityDocument> document{};
};

// How many register forms a user has printed in one office on one working day.
struct Ovrma05Record : Record<52> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> user_id{};
  static constexpr Text<12, 3> office_code{};
  static constexpr DisplayDate<15> working_date{};
  static constexpr Digits<23, 9> counter{};
  static constexpr Packed<32, 8> stamp_user_id{};
  static constexpr PackedDate<37> stamp_date{};
  static constexpr PackedTime<42> stamp_time{};
};

// A locality of the suite in the authority's terms. A coarser one has zeros in its lower levels.
struct LocalityCodeRecord : Record<132> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> report_code{};
  static constexpr Text<12, 16> locality_code{};  // four levels of four characters
  static constexpr Text<28, 40> description_1{};
  static constexpr Text<68, 40> description_2{};
  static constexpr Text<108, 4> integration_code{};

  static constexpr int kByLocality = 1;
};

// One of the institution's own codes, with the authority's code for it.
template <size_t Size, size_t ReportCodeWidth>
struct CodeCatalogue : Record<Size> {
  static constexpr FieldAt<Size, 0, encoding::Text<4>> institution_code{};
  static constexpr FieldAt<Size, 4, encoding::Text<ReportCodeWidth>> report_code{};
  static constexpr FieldAt<Size, 4 + ReportCodeWidth, encoding::Text<5>> local_code{};
  static constexpr FieldAt<Size, 9 + ReportCodeWidth, encoding::Text<40>> description{};

  static constexpr int kByLocalCode = 1;
};

using CodeCatalogueRecord = CodeCatalogue<73, 4>;  // `OVRMA07`, `OVRMA09` and `OVRMA14`
using Ovrma08Record = CodeCatalogue<76, 4>;
using Ovrma12Record = CodeCatalogue<71, 2>;
using Ovrma13Record = CodeCatalogue<70, 1>;

// An economic activity in the authority's terms.
struct Ovrma10Record : Record<271> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 7> report_code{};
  static constexpr Text<11, 7> local_code{};
  static constexpr Text<18, 230> description{};
  static constexpr At<248, encoding::BigEndian<3>> value{};

  static constexpr int kByLocalCode = 1;
};

// An occupation.
struct Ovrma15Record : Record<118> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 7> occupation_code{};
  static constexpr Text<11, 7> code_extension{};  // blank in every entry that the module reads
  static constexpr Text<18, 80> description{};
};

struct CurrencyRecord : Record<56> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 3> currency_code{};
  static constexpr Text<7, 20> description{};
  static constexpr Text<27, 3> alternate_code{};
};

}  // namespace vermalia
