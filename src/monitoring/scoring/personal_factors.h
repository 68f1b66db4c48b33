// The factors that go by who the customer is: 1 to 8, and 15.
#pragma once

#include "monitoring/scoring/scorer.h"
#include "monitoring/scoring/variants.h"
#include "suite/customers.h"
#include "suite/dates.h"
#include "suite/system_records.h"

namespace vermalia::scoring {

// Each step expects its factor cleared, and leaves it so when the parameters switch it off or its
// catalogue has no entry. Points of six digits are copied as they stand, and not yet weighted.
class PersonalFactors {
 public:
  PersonalFactors(const Context& context, const Ovrma27Record& parameters,
                  const FactorRules& rules);

  // An unknown type has no text, but its points all the same.
  Result<Verdict> fill_type(const CustomerRecord& customer, Ovrma29Record& score);
  // A birth date that is invalid, or still to come, counts as an age of 100.
  void fill_age(const CustomerRecord& customer, Ovrma29Record& score);
  // Both marks. A customer without a record of them has neither.
  Result<> fill_marks(const CustomerRecord& customer, Ovrma29Record& score);
  // Whether the loans module lists one of the documents. A failed read costs only this factor.
  void fill_listing(const CustomerRecord& customer, Ovrma29Record& score);
  // The country that the personal data name. The one in the customer's record does not count.
  Result<> fill_country(const CustomerRecord& customer, Ovrma29Record& score);
  Result<> fill_location(const CustomerRecord& customer, Ovrma29Record& score);
  Result<> fill_classification(const CustomerRecord& customer, Ovrma29Record& score);
  Result<> fill_office(const CustomerRecord& customer, Ovrma29Record& score);

 private:
  const Ovrma27Record& parameters_;
  const FactorRules& rules_;
  Date today_;
  SuiteDates dates_;
  Customers customers_;
  Lookup<CustomerMarksRecord> marks_;
  Lookup<ListedPersonRecord> listed_persons_;
  Lookup<CustomerPersonalDataRecord> personal_data_;
  CachedLookup<CountryRecord> countries_;
  CachedLookup<LocationRecord> locations_;
  CachedLookup<ClassificationRecord> classifications_;
  CachedLookup<OfficeRecord> offices_;
};

}  // namespace vermalia::scoring
