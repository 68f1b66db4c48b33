/*
 * Builds the output line column by column: heading, operation, customer, then the format's spare
 * columns. Each field goes through Columns::add, which drops characters by the field's rule and
 * then closes the column. The order of the add calls is therefore the order of the columns, and
 * moving one shifts everything after it.
 */
#include "exports/conversion.h"

namespace vermalia::exports {
namespace {

using Item = ReportItem;

constexpr char kSeparator = ';';

// A control byte counts as a blank, so that a line end in the data cannot split the line.
char printable(char c) { return is_control(c) ? ' ' : c; }

// Whether a field holds `text` and then only blanks.
bool reads_as(std::string_view field, std::string_view text) {
  // The projection applies to the field only, so its control bytes compare as blanks. "0  " reads
  // as "0", but "00 " does not.
  return std::ranges::equal(field, padded(text, field.size()), {}, printable);
}

// A field of zeros is no value. Under the number rule it vanishes by itself.
std::string_view unless_zeros(std::string_view field) { return is_all(field, '0') ? "" : field; }

// Text loses its outer blanks and keeps one of each inner run: "  AB  C " becomes "AB C". A number
// loses only its leading zeros, so "000120" becomes "120" and all zeros become nothing. A
// separator inside the data is dropped under every rule, since it would start a new column.
bool is_dropped(Rule rule, char c, char next, bool is_leading) {
  if (rule == Rule::text && c == ' ') return is_leading || next == ' ';
  if (rule == Rule::number && c == '0') return is_leading;
  return c == kSeparator;
}

class Columns {
 public:
  void add(Rule rule, std::string_view field) {
    const size_t start = line_.size();
    for (size_t i = 0; i < field.size(); ++i) {
      const char c = printable(field[i]);
      // Past the end counts as a blank, which is what removes a text's last blank.
      const char next = i + 1 < field.size() ? printable(field[i + 1]) : ' ';
      // Leading means that nothing of this column has been kept yet, not that the index is 0. The
      // number "0;05" therefore becomes "5".
      if (!is_dropped(rule, c, next, line_.size() == start)) line_ += c;
    }
    // Written even when the whole field was dropped, so that later columns keep their places.
    line_ += kSeparator;
  }
  void add_empty(size_t count) { line_.append(count, kSeparator); }

  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

void add_heading(Columns& columns, const ReportFormat& format, const ReportHeading& heading) {
  // When the year and month are zeros, the period column stays empty whatever the period field
  // holds.
  const bool is_dated = !is_all(heading[ReportHeading::year_and_month], '0');
  const std::string_view period = heading[ReportHeading::period].substr(0, format.period_width);
  columns.add(Rule::raw, heading[ReportHeading::report_type]);
  columns.add(Rule::number, is_dated ? period : "");
  columns.add(Rule::number, heading[ReportHeading::month]);
}

void add_operation(Columns& columns, const ReportFormat& format, const Item& item) {
  // The format chooses the rule for code columns. Zeros are emptied beforehand because the text
  // rule would keep them.
  columns.add(format.code_rule, unless_zeros(item.text(Item::sequence)));
  columns.add(Rule::text, item[Item::report_code]);
  columns.add(Rule::text, item[Item::entity_code]);
  columns.add(format.code_rule, unless_zeros(item[Item::office_locality]));
  columns.add(Rule::text, item[Item::office_code]);
  columns.add(Rule::text, unless_zeros(item[Item::operation_code]));
  columns.add(Rule::text, unless_zeros(item[Item::class_code]));
  columns.add(Rule::text, item[Item::loan_number]);
  columns.add(Rule::number, item[Item::amount]);
  columns.add(Rule::text, item[Item::currency_code]);
  columns.add(Rule::number, item[Item::operation_date]);
  columns.add_empty(1);  // the detection date is never reported
}

void add_customer(Columns& columns, const ReportFormat& format, const Item& item) {
  // A blank end marks the number as short, and then the whole column is left empty, not just its
  // end.
  const bool is_tax_number_short = reads_as(item[Item::tax_number_end], "");
  const std::string_view activity = item[Item::activity_code];
  columns.add(Rule::text, item.text(Item::nationality));
  columns.add(Rule::text, item.text(Item::person_kind));
  columns.add(Rule::text, item[Item::company_name]);
  columns.add(Rule::text, item[Item::given_names]);
  columns.add(Rule::text, item[Item::first_surname]);
  columns.add(Rule::text, item[Item::second_surname]);
  columns.add(Rule::text, is_tax_number_short ? "" : item[Item::tax_number]);
  columns.add(Rule::text, item[Item::registry_number]);
  columns.add(Rule::number, item[Item::birth_date]);
  columns.add(Rule::text, item[Item::address]);
  columns.add(Rule::text, item[Item::location_name]);
  columns.add(format.code_rule, unless_zeros(item[Item::customer_locality]));
  columns.add(Rule::text, unless_zeros(item[Item::phones]));
  columns.add(Rule::text, reads_as(activity, "0") ? "" : activity);
}

}  // namespace

std::string final_line(const ReportFormat& format, std::string_view line) {
  // The item is found by counting back from the end, so the line must have at least Item::kSize
  // characters; otherwise the subtraction wraps and substr throws.
  const auto& item = overlay<Item>(line.substr(line.size() - Item::kSize));
  Columns columns;
  add_heading(columns, format, overlay<ReportHeading>(line));
  add_operation(columns, format, item);
  add_customer(columns, format, item);
  columns.add_empty(format.spare_columns);
  return columns.line();
}

}  // namespace vermalia::exports
