/*
 * Fills the factors that follow from who the customer is, writing for each the points and, except
 * for the listing, a value to show. The type goes first, since it alone can answer that the
 * customer is exempt. Failed reads are returned to the caller, except in the listing, which just
 * leaves its factor alone. For country, location, classification and office a missing record is no
 * error, and the factor stays as it was.
 */
#include "monitoring/scoring/personal_factors.h"

#include "monitoring/scoring/points.h"
#include "monitoring/scoring/searches.h"
#include "schema/suite_tables.h"

namespace vermalia::scoring {
namespace {

using Customer = CustomerRecord;
using Parameters = Ovrma27Record;
using Score = Ovrma29Record;

constexpr char kSwitchedOn = 'S';
constexpr int64_t kUnknownAge = 100;

// The year difference is one too high until this year's birthday. Born on 20 June 1980, a customer
// is 39 on 10 June 2020 and 40 ten days later.
int64_t whole_years(Date birth, Date today) {
  const bool had_birthday = Date::of(today.year(), birth.month(), birth.day()) <= today;
  return today.year() - birth.year() - (had_birthday ? 0 : 1);
}

std::string_view points_of(const AnswerPoints& points, bool answer) {
  return answer ? points.text(AnswerPoints::yes) : points.text(AnswerPoints::no);
}

std::string_view text_of(bool answer) { return answer ? "SI" : "NO"; }

// Zero when the location is not scored.
size_t levels_of(char location_level) {
  constexpr std::string_view kCoarsestFirst = "DPI";
  const size_t place = kCoarsestFirst.find(location_level);
  return place == std::string_view::npos ? 0 : place + 1;
}

}  // namespace

// The working date is taken once, so all ages are measured against the same day for as long as the
// object lives.
PersonalFactors::PersonalFactors(const Context& context, const Parameters& parameters,
                                 const FactorRules& rules)
    : parameters_(parameters),
      rules_(rules),
      today_(context.working_date()),
      dates_(context),
      customers_(context),
      marks_(context, kCustomerMarks),
      listed_persons_(context, kListedPersons),
      personal_data_(context, kCustomerPersonalData),
      countries_(context, kCountries),
      locations_(context, kLocations),
      classifications_(context, kCustomerClassifications),
      offices_(context, kOffices) {}

Result<Verdict> PersonalFactors::fill_type(const Customer& customer, Score& score) {
  const Result<CustomerTypeRecord> type = customers_.type_of(customer);
  if (!type) return type.error();
  // Returns before anything is written, so an exempt customer gets no trace of a type in the
  // score.
  if (type->is_exempt()) return Verdict::exempt;
  score.set(Score::factor_1_value, (*type)[CustomerTypeRecord::description]);
  score.set_text(Score::factor_1_points, holds(customer[Customer::condition_code], "02")
                                             ? parameters_.text(Parameters::factor_1_points_02)
                                             : parameters_.text(Parameters::factor_1_points_other));
  return Verdict::scored;
}

void PersonalFactors::fill_age(const Customer& customer, Score& score) {
  const Date birth = customer[Customer::birth_date];
  // Without the second test, a birth date in the coming year could give an age of -1.
  const bool is_known = dates_.is_valid(birth) && birth <= today_;
  // An unknown age becomes 100, which is stored and scored like a real one.
  const int64_t age = is_known ? whole_years(birth, today_) : kUnknownAge;
  score.set(Score::factor_2_value, age);
  score.set(Score::factor_2_points, points_in(parameters_[Parameters::age_range_table], age));
}

Result<> PersonalFactors::fill_marks(const Customer& customer, Score& score) {
  using Marks = CustomerMarksRecord;
  const Found<Marks> found = marks_.find(customer[Customer::customer_key]);
  if (!found) return found.error();
  // A customer without a marks record is judged by an empty one, so both factors still get their
  // text and points.
  const Marks marks = found->value_or(Marks());
  const bool first = is_one_of(marks.text(Marks::first_mark), {"D", "I"});
  const bool second = marks[Marks::second_mark] == 'S';
  score.set(Score::factor_3_value, text_of(first));
  score.set_text(Score::factor_3_points,
                 points_of(parameters_[Parameters::factor_3_points], first));
  score.set(Score::factor_7_value, text_of(second));
  score.set_text(Score::factor_7_points,
                 points_of(parameters_[Parameters::factor_7_points], second));
  return {};
}

void PersonalFactors::fill_listing(const Customer& customer, Score& score) {
  bool is_listed = false;
  for (const IdentityDocument& document : documents_of(customer)) {
    const auto entry = listed_persons_.find(customer[Customer::institution_code], document.text());
    // Leaves without points, even if an earlier document was not listed, since the answer would
    // not cover all documents.
    if (!entry) return;
    is_listed = entry->has_value();
    // Each search overwrites the flag, so without the break a second document that is not listed
    // would undo a first one that is.
    if (is_listed) break;
  }
  score.set_text(Score::factor_4_points,
                 points_of(parameters_[Parameters::factor_4_points], is_listed));
}

Result<> PersonalFactors::fill_country(const Customer& customer, Score& score) {
  if (parameters_[Parameters::factor_5_switch] != kSwitchedOn) return {};
  const auto personal = personal_data_.find(customer[Customer::customer_key]);
  if (!personal) return personal.error();
  if (!*personal) return {};
  const auto country = countries_.find(customer[Customer::institution_code],
                                       (**personal)[CustomerPersonalDataRecord::country_code]);
  if (!country) return country.error();
  if (!*country) return {};
  // The points below are the catalogue's digits between zeros: 050 becomes 005000, which is 50
  // times a hundred.
  score.set(Score::factor_5_value, (**country)[CountryRecord::description]);
  // The catalogue counts in hundreds.
  score.set_text(Score::factor_5_points, concat("0", (*country)->text(CountryRecord::score), "00"));
  return {};
}

Result<> PersonalFactors::fill_location(const Customer& customer, Score& score) {
  const size_t levels = levels_of(parameters_[Parameters::location_level]);
  if (levels == 0) return {};
  // The search takes the locality at the level set in the parameters, not the customer's full one.
  // With P that is two levels.
  const auto location =
      locations_.find(customer[Customer::institution_code],
                      locality_to_level(customer[Customer::locality], levels), kWholeLocality);
  if (!location) return location.error();
  if (!*location) return {};
  score.set(Score::factor_6_value, (**location)[LocationRecord::name]);
  // Copied as stored, without the factor of a hundred that the country's score needs.
  score.set_text(Score::factor_6_points, (*location)->text(LocationRecord::score));
  return {};
}

Result<> PersonalFactors::fill_classification(const Customer& customer, Score& score) {
  using Class = ClassificationRecord;
  if (parameters_[Parameters::factor_8_switch] != kSwitchedOn) return {};
  const Found<Class> found = classifications_.find(customer[Customer::institution_code],
                                                   customer[Customer::classification_code]);
  if (!found) return found.error();
  if (!*found) return {};
  const Class& entry = **found;
  score.set(Score::factor_8_value, entry[Class::description]);
  // Stands as the final score for an entry without the tax switch. Otherwise one of the two scores
  // below replaces it.
  score.set_text(Score::factor_8_points, entry.text(Class::score));
  if (entry[Class::tax_switch] != kSwitchedOn) return {};

  // Only whether the second document has a number matters, not what the number is.
  const bool has_number = !is_blank(customer[Customer::second_document][IdentityDocument::number]);
  score.set_text(Score::factor_8_points, has_number ? entry.text(Class::score_with_tax_number)
                                                    : entry.text(Class::score_without_tax_number));
  // The rules decide only about the remark. The points depend on the number either way.
  if (rules_.remarks_on_tax_number) {
    score.set(Score::factor_8_suffix, has_number ? " <Br/>Con RUC" : " <Br/>Sin RUC");
  }
  return {};
}

Result<> PersonalFactors::fill_office(const Customer& customer, Score& score) {
  const auto office =
      offices_.find(customer[Customer::institution_code], customer[Customer::office_code]);
  if (!office) return office.error();
  // An unknown office does not stop the scoring, so the weights are still applied afterwards.
  if (!*office) return {};
  score.set(Score::factor_15_value, (**office)[OfficeRecord::name]);
  score.set_text(Score::factor_15_points, (*office)->text(OfficeRecord::score));
  return {};
}

}  // namespace vermalia::scoring
