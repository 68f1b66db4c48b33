// What the periodic scan stores beside a case's findings.
#pragma once

#include "fields/record.h"
#include "tables/alert_records.h"
#include "tables/movement_amounts.h"

namespace vermalia {

// A customer's document, as the exchange, operations and remittance modules hold it.
struct MovementDocument : Record<26> {
  static constexpr Text<0, 2> type{};
  static constexpr Text<2, 24> number{};
};

// What a movement was made on. Each source module fills only its own fields.
struct MovementReferences : Record<124> {
  static constexpr Text<0, 24> loan_reference{};
  static constexpr Text<0, 8> loan_customer_code{};  // with `loan_number`, the loan reference
  static constexpr Text<8, 16> loan_number{};
  static constexpr Text<24, 17> savings_account{};
  static constexpr Text<24, 3> account_office{};  // the start of `savings_account`
  static constexpr Group<41, MovementDocument> exchange_document{};
  static constexpr Text<67, 8> contribution_reference{};
  static constexpr Group<75, MovementDocument> operation_document{};  // of remittances too
  static constexpr Text<101, 23> remittance_reference{};

  // Zeros, but for the two blank documents.
  static MovementReferences none() {
    MovementReferences references;
    references.fill('0');
    references.fill(exchange_document, ' ');
    references.fill(operation_document, ' ');
    return references;
  }
};

// Which module made a movement, as what, and where.
struct MovementSource : Record<20> {
  static constexpr Text<0, 3> module_code{};
  static constexpr Text<3, 2> movement_class{};
  static constexpr Text<5, 6> transaction_number{};
  static constexpr Text<11, 6> movement_type{};  // the movement's operation code
  static constexpr Text<17, 3> office_code{};
};

// Which operation a case is about. Kept by `kCases`.
struct CaseRecord : Record<4258> {
  static constexpr Group<0, AlertKey> alert_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Digits<20, 6> case_suffix{};
  static constexpr Group<26, MovementReferences> references{};
  static constexpr DisplayDate<150> movement_date{};
  static constexpr DisplayDate<158> last_date{};  // the movement date again
  static constexpr Text<166, 8> key_digits{};
  static constexpr Text<168, 6> transaction_number{};  // the end of `key_digits`
  static constexpr Text<174, 3> branch_code{};
  // The module never changes these three after the insert.
  static constexpr Digits<178, 8> reserved_digits{};
  static constexpr Text<186, 4000> case_text{};
  static constexpr Char<4186> case_state{};
  static constexpr Text<4187, 40> customer_name{};
  static constexpr Text<4227, 3> movement_code{};  // the source module's code
  static constexpr Text<4230, 2> movement_class{};
  static constexpr Text<4232, 6> movement_type{};
  static constexpr Group<4238, AuditStamp> stamp{};

  // The alternate keys, each after the institution.
  static constexpr int kByLoan = 1;
  static constexpr int kBySavingsAccount = 2;
  static constexpr int kByExchangeDocument = 3;
  static constexpr int kByContribution = 4;
  static constexpr int kByOperationDocument = 5;

  // With the values that every new case has.
  static CaseRecord initial() {
    CaseRecord record;
    record.set(case_suffix, 0);
    record.fill(key_digits, '0');
    record.set(reserved_digits, 0);
    record.set(case_state, 'I');
    return record;
  }
};

// One movement on which a case rests. Kept by `kCaseDetails`.
struct CaseDetailRecord : Record<426> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Digits<4, 4> case_year{};
  static constexpr Digits<8, 15> case_number{};
  static constexpr Text<23, 3> document_type{};
  static constexpr Text<26, 24> document_number{};
  static constexpr DisplayDate<50> movement_date{};
  static constexpr Text<58, 6> reserved_digits{};  // zeros, or a window line's operation class
  static constexpr Char<64> line_kind{};
  static constexpr Group<65, MovementReferences> references{};
  static constexpr Group<189, MovementSource> source{};
  static constexpr Text<209, 60> customer_name{};
  static constexpr Digits<269, 8> reserved_count{};  // always zero
  static constexpr Group<277, MovementAmounts> amounts{};
  static constexpr Group<405, MarkedStamp> stamp{};

  static constexpr char kEvaluatedLine = 'I';  // the movement that raised the case
  static constexpr char kWindowLine = 'M';     // a movement of either window

  // Across all cases: the institution, then everything from the document type to the third
  // character of the customer's name. Key 0 stops short of the office code's last character.
  static constexpr int kByMovement = 1;

  void set_case(const AlertKey& key) {
    set(institution_code, key[AlertKey::institution_code]);
    set_text(case_year, key.text(AlertKey::sequence_year));
    set(case_number, key[AlertKey::sequence_counter]);
  }
};

// Who was told of a case, and what. Kept by `kCaseNotices`.
struct CaseNoticeRecord : Record<610> {
  static constexpr Group<0, AlertKey> alert_key{};
  static constexpr Repeated<20, 4, encoding::Text<80>> notice_addresses{};
  static constexpr Text<340, 250> notice_text{};
  static constexpr Group<590, AuditStamp> stamp{};
};

// A suspicious case as the screens keep it in `OVRMA34`, and pass it to its export.
struct Ovrma34Record : Record<981> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<20, 3> reason_code{};
  static constexpr Text<27, 270> free_text{};
};

}  // namespace vermalia
