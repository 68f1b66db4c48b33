// Choosing the teller's printer, and handing a form to the suite's print service.
#pragma once

#include "frame/context.h"
#include "registration/forms/form.h"
#include "schema/service_records.h"
#include "schema/suite_tables.h"

namespace vermalia::forms {

// The suite keeps two sets of printers. In either, the first of these counts: the office's, the
// user's in this office, the user's, and everyone's. Without any, the settings are blank.
struct PrinterTables {
  const TableInterface& by_owner;
  const TableInterface& by_user_and_office;
};
inline constexpr PrinterTables kStationPrinters{kOfficePrinters, kUserPrinters};
inline constexpr PrinterTables kFormPrinters{kOfficeFormPrinters, kUserFormPrinters};

bool prints_tickets(const CommonArea& common);

class PrintJob {
 public:
  // On the wide page whatever the station has, and on the form printer by its name.
  static PrintJob on_form_printer(const Context& context, std::string_view title);
  // As wide as the station's printer is, and with only its first setting.
  static PrintJob on_station_printer(const Context& context, std::string_view title,
                                     const PrinterTables& tables = kStationPrinters);

  enum class Ending { after_each_copy, left_to_the_service };

  // A ticket printer gets two copies. False when the service refused a line, which ends the job at
  // once and leaves the error flag set.
  bool print(const Form& form, Ending ending) const;

 private:
  PrintJob(const Context& context, std::string_view title, int width);

  bool print_copy(const Form& form, Ending ending) const;

  Context context_;
  PrintServiceBlock settings_;
};

}  // namespace vermalia::forms
