// The records of the operations, foreign-exchange and remittance modules.
#pragma once

#include "fields/record.h"
#include "frame/registration_record.h"

namespace vermalia {

// `kOperationTypes`. A movement's operation code is its type code after a leading "0".
struct OperationTypeRecord : Record<122> {
  static constexpr Text<0, 9> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 5> type_code{};
  static constexpr Text<9, 25> description{};
  static constexpr Text<34, 3> module_code{};
  static constexpr Text<37, 2> subtype{};
  static constexpr Char<66> operation_class{};
};

// `kOperationMovements`.
struct OperationMovementRecord : Record<184> {
  static constexpr Text<0, 32> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Group<4, IdentityDocument> document{};
  static constexpr DisplayDate<24> date{};
  static constexpr Text<43, 2> movement_code{};
  static constexpr Text<45, 6> operation_code{};
  static constexpr Amount<84> amount{};
  static constexpr Text<126, 6> transaction_number{};

  static constexpr int kByDate = 1;  // after the institution
};

// `kExchangeMovements`.
struct ExchangeMovementRecord : Record<149> {
  static constexpr Text<0, 21> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr DisplayDate<4> date{};
  static constexpr Digits<12, 3> series{};
  static constexpr Text<15, 2> movement_code{};
  static constexpr Text<17, 4> operation_number{};
  static constexpr Amount<38> amount{};
  static constexpr Text<46, 2> document_type{};
  static constexpr Text<48, 10> document_number{};
  static constexpr Char<88> operation_class{};
  static constexpr Text<122, 6> transaction_number{};
  static constexpr Char<143> state{};

  static constexpr int kByDate = 0;  // after the institution

  static constexpr char kVoid = '2';
};

// `kRemittanceMovements`.
struct RemittanceMovementRecord : Record<982> {
  static constexpr Text<0, 27> key{};
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 23> remittance_reference{};
  static constexpr Text<7, 3> office_code{};
  static constexpr Digits<10, 14> remittance_number{};
  static constexpr Text<415, 6> transaction_number{};
  static constexpr Group<731, IdentityDocument> document{};
  static constexpr DisplayDate<769> date{};
  static constexpr Amount<778> amount{};
  static constexpr Char<890> state{};

  static constexpr int kByDate = 8;  // after the institution

  static constexpr char kLastStateInForce = '2';
};

// `kExchangeRates`: what one unit of a currency is worth in the local one on one day.
struct ExchangeRateRecord : Record<41> {
  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 3> currency_code{};
  static constexpr DisplayDate<7> date{};
  static constexpr PackedDecimal<15, 11, 5> rate{};
};

}  // namespace vermalia
