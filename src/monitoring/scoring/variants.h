// Everything in which the three scoring programs differ.
#pragma once

#include <optional>
#include <string_view>

#include "schema/record_manager.h"
#include "suite/loan_records.h"

namespace vermalia::scoring {

// A walk through one customer's loans that takes the current ones.
struct LoanWalk {
  int key = 0;
  bool takes_foreign_currency = false;
  bool goes_past_others = false;  // otherwise the first loan that is not taken ends the walk
};

// Of the two programs that score fifteen factors.
struct FactorRules {
  LoanWalk summed_loans;
  LoanWalk counted_loans;
  size_t amounts_per_movement = 0;     // how many of a loan movement's amounts make its total
  bool remarks_on_tax_number = false;  // at the end of the classification's text
};

enum class Selection { every_customer, active_customers, given_customer };

struct Variant {
  std::string_view name;
  std::string_view usage_tag;
  std::string_view log_tag;
  std::string_view successor;  // takes the whole call over under the current integration version
  Selection selection = Selection::every_customer;
  std::optional<FactorRules> factors;  // without them, the eight older scores
  OpenMode store_mode = OpenMode::normal;
  bool commits_after_failure = false;  // so that the customers already finished are kept
};

inline constexpr Variant kInstitutionScoring{
    .name = "OVRMR08A",
    .usage_tag = "Ovrmr08a",
    .log_tag = "Ovrmr08a",
    .selection = Selection::active_customers,
    .factors = FactorRules{.summed_loans = {.key = LoanRecord::kByCurrencyAndCustomer},
                           .counted_loans = {.key = LoanRecord::kByCustomerAndCurrency,
                                             .takes_foreign_currency = true},
                           .amounts_per_movement = 15,
                           .remarks_on_tax_number = true},
    .store_mode = OpenMode::read_only,
    .commits_after_failure = true};

inline constexpr Variant kCustomerScoring{
    .name = "OVRMR08AI",
    .usage_tag = "Ovrmr08ai",
    .log_tag = "Ovrmr08ai",
    .selection = Selection::given_customer,
    .factors = FactorRules{.summed_loans = {.goes_past_others = true},
                           .counted_loans = {.goes_past_others = true},
                           .amounts_per_movement = 16},
    .store_mode = OpenMode::normal};

inline constexpr Variant kOlderScoring{.name = "OVRMR08",
                                       .usage_tag = "Ovrmr08",
                                       .log_tag = "OVRMR08",
                                       .successor = "Ovrmr08a",
                                       .selection = Selection::every_customer,
                                       .store_mode = OpenMode::read_only,
                                       .commits_after_failure = true};

}  // namespace vermalia::scoring
