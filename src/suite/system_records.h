// The records of the suite's system module.
#pragma once

#include "fields/record.h"

namespace vermalia {

// `kInstitutions`.
struct InstitutionRecord : Record<158> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<139, 4> country_code{};
};

// `kOffices`.
struct OfficeRecord : Record<504> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 3> office_code{};
  static constexpr Text<7, 25> name{};
  static constexpr Text<51, 16> locality{};
  static constexpr Text<51, 8> province{};  // the first two levels of the locality
  // The last two characters of each of its first three levels.
  static constexpr Repeated<53, 3, encoding::Text<2>, 4> location_codes{};
  static constexpr Text<305, 5> report_code{};
  static constexpr Digits<478, 6> score{};
};

// `kOfficePrinters` and `kOfficeFormPrinters`.
struct PrinterRecord : Record<151> {
  static constexpr Text<0, 8> owner{};  // an office key, a user id, or all zeros for everyone
  static constexpr Text<8, 143> settings{};
  static constexpr Text<8, 35> printer_name{};
  static constexpr Text<43, 2> first_setting{};
  static constexpr Text<47, 2> second_setting{};
  static constexpr Text<56, 80> printer_text{};
};

// `kUserPrinters` and `kUserFormPrinters`: one user's printer in one office.
struct UserPrinterRecord : Record<155> {
  static constexpr Text<0, 8> user_id{};
  static constexpr Text<8, 4> office_number{};
  static constexpr Text<12, 143> settings{};  // as in `PrinterRecord`
  static constexpr Text<60, 80> printer_text{};
};

// `kMailSettings`.
struct MailSettingsRecord : Record<192> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> owner{};
  static constexpr Text<12, 64> server_name{};

  static constexpr std::string_view kWholeInstitution = "00000000";  // an owner
};

}  // namespace vermalia
