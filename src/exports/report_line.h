// The fixed-width line of a report: its type, its period, and the item that is reported.
#pragma once

#include <string>

#include "exports/report_parameters.h"

namespace vermalia::exports {

// How a line starts. The period of a monthly report ends with the month.
struct ReportHeading : Record<9> {
  static constexpr Text<0, 1> report_type{};
  static constexpr Text<1, 8> period{};
  static constexpr Text<1, 6> year_and_month{};
  static constexpr Text<5, 2> month{};
};

// All that follows the period. It is the same in every type of report.
struct ReportItem : Record<8784> {
  static constexpr Digits<0, 6> sequence{};
  static constexpr Text<6, 6> report_code{};
  static constexpr Text<12, 7> entity_code{};
  static constexpr Text<19, 8> office_locality{};
  static constexpr Text<27, 5> office_code{};

  // The operation.
  static constexpr Text<32, 2> operation_code{};
  static constexpr Text<34, 2> class_code{};
  static constexpr Text<36, 16> loan_number{};
  static constexpr Text<52, 17> amount{};
  static constexpr Text<69, 3> currency_code{};
  static constexpr Text<72, 8> operation_date{};
  static constexpr Text<80, 8> detection_date{};

  // The customer.
  static constexpr Text<88, 491> customer_part{};  // all of the fields down to the activity code
  static constexpr Char<88> nationality{};
  static constexpr Char<89> person_kind{};
  static constexpr Text<90, 125> company_name{};
  static constexpr Text<215, 60> given_names{};
  static constexpr Text<275, 60> first_surname{};
  static constexpr Text<335, 60> second_surname{};
  static constexpr Text<395, 13> tax_number{};
  static constexpr Text<405, 3> tax_number_end{};  // the tax number's last three characters
  static constexpr Text<408, 18> registry_number{};
  static constexpr Text<426, 8> birth_date{};
  static constexpr Text<434, 60> address{};
  static constexpr Text<494, 30> location_name{};
  static constexpr Text<524, 8> customer_locality{};
  static constexpr Text<532, 40> phones{};
  static constexpr Text<572, 7> activity_code{};

  // These two never reach the final file.
  static constexpr Text<784, 4000> description{};
  static constexpr Text<4784, 4000> reasons{};

  static constexpr char kNational = '1';
  static constexpr char kForeign = '2';
  static constexpr char kPerson = '1';
  static constexpr char kCompany = '2';

  // With the institution's codes, and as yet without an operation or a customer.
  static ReportItem initial(const InstitutionReportParams& parameters);

  // The sign is not shown. The total must fit a stored amount.
  void set_amount(Money total);
};

// How a field of the line becomes a column of the final file. No rule lets a ";" through.
enum class Rule {
  text,    // without leading and trailing blanks, and with one blank for each run of them
  number,  // without leading zeros
  raw,
};

// All that the three types of report differ in.
struct ReportFormat {
  char type;
  size_t period_width;
  Rule code_rule;        // for the sequence and the two localities
  size_t spare_columns;  // always empty, at the end of the final line

  constexpr size_t line_length() const { return 1 + period_width + ReportItem::kSize; }
};

constexpr ReportFormat kRelevantOperations{'1', 6, Rule::number, 8};
constexpr ReportFormat kUnusualOperation{'2', 8, Rule::raw, 8};
constexpr ReportFormat kSuspiciousCase{'3', 6, Rule::number, 0};

// The period of a monthly report that leaves the century out: "00YYMM".
std::string short_period(const DateText& date);

// `period` is as wide as the format says.
std::string report_line(const ReportFormat& format, std::string_view period,
                        const ReportItem& item);

}  // namespace vermalia::exports
