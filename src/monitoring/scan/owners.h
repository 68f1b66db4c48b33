// Whose a movement is.
#pragma once

#include "suite/customers.h"
#include "suite/memo.h"
#include "suite/savings_records.h"

namespace vermalia::scan {

struct Owner : Record<58> {
  // The customer's first document or, where that has no number, the second.
  static constexpr Group<0, IdentityDocument> document{};
  static constexpr Text<20, 35> name{};
  static constexpr Text<55, 3> office_code{};
};

// Movements come by date, so the same owner is sought again and again. The answers are remembered,
// up to a fixed number of them.
class Owners {
 public:
  explicit Owners(const Context& context);

  Found<Owner> by_code(std::string_view customer_code);
  Found<Owner> by_document(const IdentityDocument& document);
  // Always gives an owner: the holder as the account has it if that is no customer, and a blank one
  // if there is no such account.
  Found<Owner> by_account(std::string_view account_number);

 private:
  struct Question : Record<21> {
    static constexpr Char<0> kind{};       // 'C' customer code, 'D' document, 'A' account number
    static constexpr Text<1, 20> value{};  // the code, document or number sought
  };

  template <class Search>
  Found<Owner> remembered(char kind, std::string_view value, Search search);
  Found<Owner> holder_of(std::string_view account_number);

  std::string institution_;
  Customers customers_;
  Lookup<SavingsAccountRecord> accounts_;
  Memo<Question::kSize, std::optional<Owner>> answers_;
};

// Tells the user that a movement of that module names no customer. `identification` is the customer
// code or the document that it gives.
void show_missing_customer(const Context& context, std::string_view identification,
                           std::string_view module_code);

}  // namespace vermalia::scan
