// What the customers module keeps about each customer.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia {

// `kCustomers`.
struct CustomerRecord : Record<894> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<16, 35> name{};
  static constexpr Text<51, 40> first_surname{};
  static constexpr Text<91, 40> second_surname{};
  static constexpr Text<171, 40> given_names{};
  static constexpr Text<211, 40> street{};
  static constexpr Text<283, 5> street_number{};
  static constexpr Text<288, 5> block{};
  static constexpr Text<293, 5> plot{};
  static constexpr Text<298, 5> interior{};
  static constexpr Text<307, 16> locality{};
  static constexpr Text<307, 8> province{};  // the first two levels of the locality
  static constexpr DisplayDate<331> birth_date{};
  static constexpr Text<343, 3> office_code{};
  static constexpr Char<383> state{};
  static constexpr Text<392, 4> first_document_institution{};
  static constexpr Group<396, IdentityDocument> first_document{};
  static constexpr Text<416, 4> second_document_institution{};
  static constexpr Group<420, IdentityDocument> second_document{};  // the tax registration
  static constexpr Text<422, 13> tax_number{};  // as much of that number as the authority takes
  static constexpr Text<460, 5> type_code{};
  static constexpr Text<474, 4> country_code{};
  static constexpr Text<481, 4> classification_code{};
  static constexpr Text<490, 40> all_phones{};
  static constexpr Repeated<490, 4, encoding::Text<10>> phones{};
  static constexpr Text<592, 7> activity_code{};
  static constexpr Text<745, 4> condition_code{};
  static constexpr Text<749, 8> loan_exemption{};  // only under all zeros are the loans judged

  // Each after the institution that lies before the document.
  static constexpr int kByFirstDocument = 4;
  static constexpr int kBySecondDocument = 5;

  static constexpr char kActive = '1';

  bool is_active() const { return (*this)[state] == kActive; }
};

// `kCustomerPersonalData`.
struct CustomerPersonalDataRecord : Record<859> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<172, 4> country_code{};  // it may differ from that in `CustomerRecord`
};

// `kCustomerRegistryData`.
struct CustomerRegistryRecord : Record<68> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Text<12, 18> registry_number{};
};

// `kCustomerDates`.
struct CustomerDatesRecord : Record<50> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr DisplayDate<21> seniority_date{};
};

// `kCustomerEvaluations`: a customer's means. The latest has the highest number.
struct CustomerEvaluationRecord : Record<1044> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Digits<12, 8> evaluation_number{};
  static constexpr Repeated<479, 30, encoding::Amount> incomes{};
  static constexpr Repeated<719, 30, encoding::Amount> expenses{};
};

// `kCustomerMarks`: two things that raise a customer's risk.
struct CustomerMarksRecord : Record<116> {
  static constexpr Text<0, 12> customer_key{};
  static constexpr Char<12> first_mark{};   // 'D' and 'I' count as yes
  static constexpr Char<89> second_mark{};  // 'S' counts as yes
};

}  // namespace vermalia
