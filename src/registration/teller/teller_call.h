// One call from a cash screen. Everything here refers to the caller's own arguments.
#pragma once

#include <string>

#include "frame/context.h"
#include "registration/forms/form.h"
#include "registration/teller/arguments.h"
#include "suite/codes.h"
#include "suite/operation_records.h"

namespace vermalia::teller {

// What every registration program is given.
struct CashOperation {
  Context context;
  MovementRecord& movement;
  const OperationTypeRecord& type;
  const CurrencyGroup& currency;
  RegistrationRecord& registration;
  const AccountArgument& account;

  // The operation type's, which need not be the one that the user has signed on to.
  std::string_view institution() const { return type[OperationTypeRecord::institution_code]; }
  std::string_view module_code() const { return type[OperationTypeRecord::module_code]; }
  std::string_view description() const { return type[OperationTypeRecord::description]; }
  std::string_view office() const { return movement[MovementRecord::office_code]; }
  std::string currency_code() const;
  bool is_in_local_currency() const { return currency_code() == kLocalCurrency; }
  bool is_not_to_be_registered() const {
    return movement[MovementRecord::kind] == MovementRecord::kNotToBeRegistered;
  }

  // Tells the suite which office's printers are meant.
  void announce_office() const;

  // For a form printed now, under the institution's heading, of the registration's own amount.
  forms::Particulars particulars() const;
};

// The beneficiary, as the teller has typed it.
struct TypedBeneficiary {
  IdentityDocument document;
  NameOrAddressArgument& first_surname;
  NameOrAddressArgument& second_surname;
  NameOrAddressArgument& given_names;
  NameOrAddressArgument& address;

  bool has_whole_document() const {
    return !is_blank(document[IdentityDocument::type]) &&
           !is_blank(document[IdentityDocument::number]);
  }
  void copy_names_to(RegistrationRecord& registration, Role role) const;
  // The document, the names and the address.
  void copy_to(RegistrationRecord& registration, Role role) const;
};

// What `OVRMR02` and `OVRMR02A` are given.
struct TellerCall : CashOperation {
  TypedBeneficiary beneficiary;
  std::string_view mode;
  std::string_view threshold_group;

  bool stores() const { return mode == kPrintAndStore; }
  bool prints() const { return stores() || mode == kPrintOnly; }

  // The key of the savings account that the account argument names.
  std::string account_key() const;
  // Puts the institution, the operation type and the office into the registration.
  void describe_operation() const;
};

}  // namespace vermalia::teller
