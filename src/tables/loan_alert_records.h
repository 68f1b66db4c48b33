// What the loan-movement monitoring stores beside an alert's findings.
#pragma once

#include "fields/record.h"
#include "tables/alert_records.h"
#include "tables/movement_amounts.h"

namespace vermalia {

// Which operation an alert is about. Kept by `kAlertHeaders`.
struct AlertHeaderRecord : Record<4118> {
  static constexpr Group<0, AlertKey> alert_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<20, 8> customer_code{};
  static constexpr Text<28, 16> loan_number{};
  static constexpr Text<44, 17> account{};
  static constexpr Text<50, 3> currency_code{};  // within `account`
  static constexpr DisplayDate<61> working_date{};
  static constexpr DisplayDate<69> movement_date{};
  static constexpr Text<77, 8> key_digits{};
  static constexpr Text<79, 6> transaction_number{};  // the end of `key_digits`
  static constexpr Text<85, 3> office_code{};
  // The module never changes these four after the insert.
  static constexpr Char<88> state{};
  static constexpr Digits<89, 8> reserved_digits{};
  static constexpr Text<97, 4000> header_text{};
  static constexpr Char<4097> status{};
  static constexpr Group<4098, AuditStamp> stamp{};

  // As much of it as the caller of the unusual-operation export must pass.
  static constexpr Text<0, 69> exported_part{};

  // The alternate keys, each after the institution. The first is what makes two operations the
  // same: customer, loan, movement date, key digits and office.
  static constexpr int kByOperation = 1;
  static constexpr int kByState = 2;
  static constexpr int kByWorkingDate = 3;

  // With the values that every new header has.
  static AlertHeaderRecord initial() {
    AlertHeaderRecord header;
    header.fill(account, '0');
    header.fill(key_digits, '0');
    header.set(reserved_digits, 0);
    header.set(status, 'I');
    return header;
  }
};

// One loan movement on which an alert rests. Kept by `kAlertDetails`.
struct AlertDetailRecord : Record<257> {
  static constexpr Group<0, AlertKey> alert_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<20, 8> customer_code{};
  static constexpr Text<28, 16> loan_number{};
  static constexpr DisplayDate<44> movement_date{};
  static constexpr Text<52, 3> module_code{};
  static constexpr Text<55, 2> movement_class{};
  static constexpr Text<57, 6> transaction_number{};
  static constexpr Text<63, 6> movement_type{};        // the movement's operation code
  static constexpr Text<64, 5> operation_type_code{};  // its end, and a key of `OVRMA07`
  static constexpr Text<69, 3> office_code{};
  static constexpr Char<72> line_kind{};
  static constexpr Group<107, MovementAmounts> amounts{};
  static constexpr Char<235> operation_class{};  // after "0000", a key of `OVRMA08`

  // The same bytes in longer runs. The first two are the movement's own, as they stand in it.
  static constexpr Text<20, 43> movement_reference{};  // its key, without the institution
  static constexpr Text<73, 184> body{};               // all that follows its office
  static constexpr Text<20, 52> movement_identity{};  // all between the alert key and the line kind

  static constexpr char kMainLine = 'M';          // the day's aggregate that raised the alert
  static constexpr char kLookBackLine = 'A';      // a movement of the look-back window
  static constexpr char kSplitPaymentLine = 'B';  // a movement of the split-payment window

  // Institution, movement identity and line kind, across all alerts.
  static constexpr int kByMovement = 1;
};

// Who was told of an alert, and what. Kept by `kAlertNotices`.
struct NoticeLogRecord : Record<450> {
  static constexpr Group<0, AlertKey> alert_key{};
  static constexpr Repeated<20, 2, encoding::Text<80>> notice_addresses{};
  static constexpr Text<180, 250> notice_text{};
  static constexpr Group<430, AuditStamp> stamp{};
};

}  // namespace vermalia
