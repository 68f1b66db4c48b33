// One movement of a loan (`kLoanMovements`).
#pragma once

#include "fields/record.h"
#include "suite/codes.h"
#include "tables/movement_amounts.h"

namespace vermalia {

struct LoanMovementRecord : Record<267> {
  // Ever shorter beginnings of key 0. Movements may share even the whole of it.
  static constexpr Text<0, 83> key{};
  static constexpr Text<0, 47> movement_key{};
  static constexpr Text<0, 28> loan_key{};
  static constexpr Text<0, 12> customer_key{};

  static constexpr Text<0, 4> institution_code{};
  static constexpr Text<4, 8> customer_code{};
  static constexpr Text<12, 16> loan_number{};
  static constexpr DisplayDate<28> date{};
  static constexpr Text<36, 3> module_code{};
  static constexpr Text<39, 2> movement_class{};
  static constexpr Text<41, 6> transaction_number{};
  static constexpr Text<47, 27> instalment{};  // tells the movements of one transaction apart
  static constexpr Text<74, 6> operation_code{};
  static constexpr Text<75, 5> operation_type_code{};  // as `OperationTypeRecord` has it
  static constexpr Text<80, 3> office_code{};
  static constexpr Char<83> state{};
  static constexpr Text<84, 25> remark{};
  static constexpr Group<117, MovementAmounts> amounts{};
  static constexpr Char<245> operation_class{};
  static constexpr Packed<246, 8> user_id{};
  static constexpr Packed<251, 8> station_id{};
  static constexpr PackedTime<256> stamp_time{};
  static constexpr Char<261> stamp_mark{};
  static constexpr PackedDate<262> stamp_date{};

  // Runs of fields that are copied whole.
  static constexpr Text<4, 24> loan_reference{};      // customer and loan number
  static constexpr Text<4, 43> movement_reference{};  // the movement key without the institution
  static constexpr Text<83, 184> body{};              // all that follows key 0

  // The loan number and the instalment in the parts in which people read them.
  static constexpr Text<12, 2> loan_number_1{};
  static constexpr Text<14, 4> loan_number_2{};
  static constexpr Text<18, 4> loan_number_3{};
  static constexpr Text<22, 6> loan_number_4{};
  static constexpr Text<47, 2> instalment_code_1{};
  static constexpr Text<49, 3> instalment_code_2{};
  static constexpr Text<52, 2> instalment_code_3{};
  static constexpr DisplayDate<54> instalment_date_1{};
  static constexpr Text<62, 4> instalment_code_4{};
  static constexpr DisplayDate<66> instalment_date_2{};

  // Institution, date, customer, loan number, module, class and the first digit of the transaction.
  static constexpr int kByDate = 7;

  // The states. There are others, which some processes take and some do not.
  static constexpr char kVoid = '0';
  static constexpr char kInForce = '1';

  // A movement of this class counts less the loan's deductible charges.
  static constexpr std::string_view kClassWithCharges = "08";

  // Where a scan by date starts.
  static LoanMovementRecord first_on(std::string_view institution, Date day) {
    LoanMovementRecord first;
    first.fill(key, '0');
    first.set(institution_code, institution);
    first.set(date, day);
    return first;
  }
  // Where a scan of one loan by key 0 starts.
  static LoanMovementRecord first_of_loan(std::string_view loan, Date day) {
    LoanMovementRecord first = first_on({}, day);
    first.set(loan_key, loan);
    return first;
  }

  // Whether its class and its operation are ones that the monitors and the exports look at.
  bool is_watched_kind() const {
    return is_one_of((*this)[movement_class], {"08", "12", "14", "15", "20", "21", "22", "23"}) &&
           !is_one_of((*this)[operation_code], {"009989", "009988", "009924", "009923"});
  }

  Money total() const { return (*this)[amounts].total(); }
};

}  // namespace vermalia
