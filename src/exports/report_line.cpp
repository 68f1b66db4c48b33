/*
 * Lays out a report line: an item that starts with the institution's codes and is filled in
 * elsewhere, then the type, the period and the item joined. Nothing pads the period, so its width
 * must match the format: for a relevant operation, 1 + 6 + 8784 gives 8791 characters.
 */
#include "exports/report_line.h"

#include "fields/edited.h"

namespace vermalia::exports {

ReportItem ReportItem::initial(const InstitutionReportParams& parameters) {
  ReportItem item;
  item.set(sequence, 0);
  item.set(report_code, parameters[InstitutionReportParams::report_code]);
  item.set(entity_code, parameters[InstitutionReportParams::entity_code]);
  item.set(office_locality, parameters[InstitutionReportParams::locality_code]);
  item.set(office_code, parameters[InstitutionReportParams::office_code]);
  // These zeros stay in a suspicious case, which sets no operation.
  item.fill(operation_code, '0');
  item.fill(class_code, '0');
  item.set_amount(Money());
  item.fill(operation_date, '0');
  item.fill(detection_date, '0');
  return item;
}

void ReportItem::set_amount(Money total) {
  VERMALIA_EXPECTS(total.fits());
  set(amount, edited("99999999999999.99", total.cents()));
}

std::string short_period(const DateText& date) { return concat("00", date[DateText::yymm]); }

std::string report_line(const ReportFormat& format, std::string_view period,
                        const ReportItem& item) {
  return concat(format.type, period, item.text());
}

}  // namespace vermalia::exports
