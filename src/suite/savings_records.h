// The savings module's records.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia {

// `kSavingsAccounts` and `kAlternateSavingsAccounts`.
struct SavingsAccountRecord : Record<440> {
  // These fields overlap. The 21-byte key is the institution (0 to 3) and the account number (4 to
  // 20), which in turn is office, product, currency, serial number and check digit: 3 + 3 + 3 + 7
  // + 1 = 17. Setting one changes what the others read.
  static constexpr Text<0, 21> account_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 17> account_number{};
  static constexpr Text<4, 3> office_code{};
  static constexpr Text<7, 3> product_code{};
  static constexpr Text<10, 3> currency_code{};
  static constexpr Text<13, 7> serial_number{};
  static constexpr Text<20, 1> check_digit{};
  static constexpr Text<21, 35> holder_name{};
  static constexpr Char<101> account_class{};
  static constexpr Group<102, IdentityDocument> holder_document{};
  static constexpr Amount<265> balance{};

  static constexpr int kByHolder = 5;  // after the institution

  // Whether it is of a class that may have co-holders.
  bool is_joint() const {
    const char held_as = (*this)[account_class];
    return held_as == '2' || held_as == '3' || held_as == '5';
  }
};

// `kSavingsMovements`.
struct SavingsMovementRecord : Record<171> {
  // Runs to the end of the movement code: 21 bytes of account key, 8 of date, 8 of sequence, 3 of
  // office and 2 of movement code make 42. A change to one of those fields changes the key; the
  // operation class is the first byte outside it.
  static constexpr Text<0, 42> key{};
  static constexpr Text<0, 21> account_key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 17> account_number{};
  static constexpr DisplayDate<21> date{};
  static constexpr Digits<29, 8> sequence{};
  static constexpr Text<37, 3> office_code{};
  static constexpr Text<40, 2> movement_code{};
  static constexpr Char<42> operation_class{};
  static constexpr Text<45, 6> operation_code{};
  static constexpr Text<51, 6> transaction_number{};
  static constexpr Amount<105> amount{};
  static constexpr Char<154> state{};

  static constexpr int kByDate = 4;  // after the institution

  static constexpr char kInForce = '1';
};

// An entry is unused when either field is blank.
struct CoHolderEntry : Record<53> {
  static constexpr Text<0, 2> document_type{};
  static constexpr Text<2, 10> document_number{};
};

// `kCoHolders`.
struct CoHoldersRecord : Record<466> {
  static constexpr Text<0, 21> account_key{};
  // The size of `CoHolderEntry` sets the step, so it must stay 53: the first entry is at 22, the
  // second at 75, and the eighth ends at 445.
  static constexpr Repeated<22, 8, encoding::Group<CoHolderEntry>> co_holders{};
};

// `kDocumentTypeScratch`.
struct DocumentTypeRecord : Record<53> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 2> document_type{};
  static constexpr Text<6, 15> description{};
};

}  // namespace vermalia
