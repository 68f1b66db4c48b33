#include "monitoring/checks.h"

#include "schema/suite_tables.h"

namespace vermalia {

OfficeCheck::OfficeCheck(const Context& context) : offices_(context, kOffices) {}

bool OfficeCheck::is_distant(std::string_view office_code, const CustomerRecord& customer) {
  const auto office =
      unless_failed(offices_.find(customer[CustomerRecord::institution_code], office_code));
  return !office || (*office)[OfficeRecord::province] != customer[CustomerRecord::province];
}

int days_settled_early(SuiteDates& dates, const EarlySettlementRule& rule, const LoanRecord& loan,
                       Date day, Money total) {
  if (loan.is_current() || loan[LoanRecord::settlement_date] != day) return 0;
  if (total < rule.least_total) return 0;
  const Date maturity = loan[LoanRecord::maturity_date];
  const int term = dates.days_between(loan[LoanRecord::start_date], maturity);
  const int remaining = dates.days_between(day, maturity);
  return remaining > term * rule.term_percentage / 100 ? remaining : 0;
}

}  // namespace vermalia
