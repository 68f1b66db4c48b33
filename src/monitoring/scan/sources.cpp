/*
 * Brings the movements of six modules into one common form. Each record type has an overload of
 * counts, which judges the movement alone, and one of describe, which also takes the owner found
 * for it. The constants at the end join these to a table and to a way of finding the owner, and
 * the function pointer types in Source pick the right overloads. Each describe writes origin,
 * references, amounts and total.
 */
#include "monitoring/scan/sources.h"

#include "schema/suite_tables.h"

namespace vermalia::scan {
namespace {

using Collected = CollectedMovement;
using References = MovementReferences;
using Loan = LoanMovementRecord;
using Saving = SavingsMovementRecord;
using Contribution = ContributionMovementRecord;
using Exchange = ExchangeMovementRecord;
using CounterOperation = OperationMovementRecord;
using Remittance = RemittanceMovementRecord;

// Used both ways: a savings movement that carries it does not count, and every remittance is given
// it as its operation code.
constexpr std::string_view kNoOperationCode = "000000";

// Five views of the same type, so a swapped pair in a braced list still compiles. The texts need
// only last until set_origin returns, which a temporary from concat does.
struct Origin {
  std::string_view module_code;
  std::string_view movement_class;
  std::string_view transaction_number;
  std::string_view operation_code;
  std::string_view office_code;
};

void set_origin(CollectedMovement& collected, const Origin& origin) {
  MovementSource& source = collected.group(Collected::source);
  source.set(MovementSource::module_code, origin.module_code);
  source.set(MovementSource::movement_class, origin.movement_class);
  source.set(MovementSource::transaction_number, origin.transaction_number);
  // The operation code goes into the field named movement_type, while the module's own movement
  // code or class goes into movement_class.
  source.set(MovementSource::movement_type, origin.operation_code);
  source.set(MovementSource::office_code, origin.office_code);
}

// The one amount of a movement of a module other than loans.
void set_amount(CollectedMovement& collected, Money amount) {
  // Only the first slot is written. The others keep whatever the record held before.
  collected.group(Collected::amounts).set(MovementAmounts::amounts[0], amount);
  collected.set(Collected::total, amount);
}

template <class Movement>
std::string_view customer_code_of(const Movement& movement) {
  return movement[Movement::customer_code];
}

// Serves loans and contributions, the two sources that also hand over customer_code_of.
template <class Movement>
Found<Owner> owner_by_code(Owners& owners, const Movement& movement) {
  return owners.by_code(customer_code_of(movement));
}

// For records that carry a whole document. Exchange keeps type and number apart and has to join
// them first.
template <class Movement>
Found<Owner> owner_by_document(Owners& owners, const Movement& movement) {
  return owners.by_document(movement[Movement::document]);
}

// Loans.

bool counts(const Loan& movement) {
  return movement[Loan::state] == Loan::kInForce && movement[Loan::operation_class] == kInCash &&
         movement.is_watched_kind();
}

// The owner is not needed, since the movement has its own office and reference, but the parameter
// stays so that the signature fits Source::describe.
void describe(const Loan& movement, const Owner& /*owner*/, CollectedMovement& collected) {
  set_origin(collected, {movement[Loan::module_code], movement[Loan::movement_class],
                         movement[Loan::transaction_number], movement[Loan::operation_code],
                         movement[Loan::office_code]});
  collected.group(Collected::references)
      .set(References::loan_reference, movement[Loan::loan_reference]);
  // One by one, so that each gets a proper sign, and one that is no number becomes zero. Most
  // stand as they would be written, and are copied whole.
  constexpr size_t kDigits = 2 * encoding::Amount::kWidth - 1;
  // Packed decimal puts two digits in a byte and the sign in the last half byte, so a width of 8
  // would make kDigits 15.
  MovementAmounts& amounts = collected.group(Collected::amounts);
  Money total;
  for (const auto amount : MovementAmounts::amounts) {
    const std::string_view stored = movement[Loan::amounts].text(amount);
    const Money value = movement[Loan::amounts][amount];
    if (is_canonical_signed_packed(stored, kDigits)) {
      amounts.set_text(amount, stored);
    } else {
      amounts.set(amount, value);
    }
    // Both branches add the decoded value, so the total agrees with the amounts as written: 100,
    // an unreadable one and 50 make 150.
    total += value;
  }
  collected.set(Collected::total, total);
}

// Savings.

bool counts(const Saving& movement) {
  // All four tests must hold. A cash movement in force with code 04 is still left out.
  return movement[Saving::operation_code] != kNoOperationCode &&
         movement[Saving::operation_class] == kInCash &&
         movement[Saving::state] == Saving::kInForce &&
         !is_one_of(movement[Saving::movement_code], {"04", "05", "06", "07", "19", "20", "26"});
}

// The movement is tied to its owner through the account alone.
Found<Owner> account_holder(Owners& owners, const Saving& movement) {
  return owners.by_account(movement[Saving::account_number]);
}

void describe(const Saving& movement, const Owner& /*owner*/, CollectedMovement& collected) {
  set_origin(collected,
             {kSavingsModule, movement[Saving::movement_code], movement[Saving::transaction_number],
              movement[Saving::operation_code], movement[Saving::office_code]});
  collected.group(Collected::references)
      .set(References::savings_account, movement[Saving::account_number]);
  set_amount(collected, movement[Saving::amount]);
}

// Members' contributions.

bool counts(const Contribution& movement) {
  return movement[Contribution::movement_code] == Contribution::kPayment &&
         movement[Contribution::operation_class] == kInCash;
}

void describe(const Contribution& movement, const Owner& /*owner*/, CollectedMovement& collected) {
  set_origin(collected,
             {kContributionsModule, movement[Contribution::movement_code],
              movement[Contribution::transaction_number], movement[Contribution::operation_code],
              movement[Contribution::office_code]});
  // The customer code doubles as the reference: it is the same text by which the owner is found.
  collected.group(Collected::references)
      .set(References::contribution_reference, customer_code_of(movement));
  set_amount(collected, movement[Contribution::amount]);
}

// Foreign exchange.

bool counts(const Exchange& movement) {
  // Any state but void counts, whereas loans and savings ask for the one state in force.
  return movement[Exchange::operation_class] == kInCash &&
         movement[Exchange::state] != Exchange::kVoid;
}

Found<Owner> exchange_customer(Owners& owners, const Exchange& movement) {
  return owners.by_document(
      identity_document(movement[Exchange::document_type], movement[Exchange::document_number]));
}

void describe(const Exchange& movement, const Owner& owner, CollectedMovement& collected) {
  // The operation number gets two zeros in front, so 1234 becomes 001234. The office is the
  // owner's.
  set_origin(
      collected,
      {kExchangeModule, movement[Exchange::movement_code], movement[Exchange::transaction_number],
       concat("00", movement[Exchange::operation_number]), owner[Owner::office_code]});
  collected.group(Collected::references)
      .set_text(References::exchange_document, owner.text(Owner::document));
  set_amount(collected, movement[Exchange::amount]);
}

// Operations.

bool counts(const CounterOperation& movement) {
  // The document type is compared together with its trailing blank, so the literal has to stay two
  // characters long.
  return !is_one_of(movement[CounterOperation::movement_code], {"96", "07"}) &&
         movement[CounterOperation::document][IdentityDocument::type] == "3 ";
}

void describe(const CounterOperation& movement, const Owner& owner, CollectedMovement& collected) {
  set_origin(collected, {kOperationsModule, movement[CounterOperation::movement_code],
                         movement[CounterOperation::transaction_number],
                         movement[CounterOperation::operation_code], owner[Owner::office_code]});
  collected.group(Collected::references)
      .set_text(References::operation_document, owner.text(Owner::document));
  set_amount(collected, movement[CounterOperation::amount]);
}

// Remittances.

bool counts(const Remittance& movement) {
  // Where char is signed, a byte such as 0xE9 would compare as -23 and pass the upper limit. The
  // cast makes it 233.
  return static_cast<unsigned char>(movement[Remittance::state]) <= Remittance::kLastStateInForce;
}

void describe(const Remittance& movement, const Owner& owner, CollectedMovement& collected) {
  // The movement class is a fixed 00, as no class or code of the remittance itself is read.
  set_origin(collected, {kRemittancesModule, "00", movement[Remittance::transaction_number],
                         kNoOperationCode, movement[Remittance::office_code]});
  MovementReferences& references = collected.group(Collected::references);
  // This is the same reference that operations fill. The remittance reference is set besides it.
  references.set_text(References::operation_document, owner.text(Owner::document));
  references.set(References::remittance_reference, movement[Remittance::remittance_reference]);
  set_amount(collected, movement[Remittance::amount]);
}

}  // namespace

// The extern declarations in the header give these constants external linkage, which constexpr
// alone would not. Being constant expressions, they are ready before any code runs.
constexpr Source<Loan> kLoanSource{.table = kLoanMovements,
                                   .counts = counts,
                                   .find_owner = owner_by_code,
                                   .describe = describe,
                                   .customer_code = customer_code_of,
                                   .always_evaluates_last_day = true};
// With customer_code left null, an account whose holder is unknown does not stop the scan.
constexpr Source<Saving> kSavingsSource{kSavingsMovements, counts, account_holder, describe};
constexpr Source<Contribution> kContributionSource{kContributionMovements, counts, owner_by_code,
                                                   describe, customer_code_of};
constexpr Source<Exchange> kExchangeSource{kExchangeMovements, counts, exchange_customer, describe};
constexpr Source<CounterOperation> kOperationSource{kOperationMovements, counts, owner_by_document,
                                                    describe};
constexpr Source<Remittance> kRemittanceSource{kRemittanceMovements, counts, owner_by_document,
                                               describe};

}  // namespace vermalia::scan
