/*
 * Turns a customer code, a document or an account number into the owner of a movement. The three
 * searches share one store of answers, and the search by account goes on to the search by
 * document, so that a holder who is a customer gets the customer's data. The message for a missing
 * customer is put together here as well.
 */
#include "monitoring/scan/owners.h"

#include "suite/accounts.h"
#include "suite/messages.h"

namespace vermalia::scan {
namespace {

// About 118 MB, which is enough for a quarter of a million customers.
constexpr size_t kMostAnswers = 1'000'000;

// The last two fields overlap: `first_module_digit` is the first character of `module_code`, so
// that it can be blanked by itself.
struct MissingCustomerText : Record<CommonArea::message_text.kWidth> {
  static constexpr Text<0, 101> as_shown{};  // the suite's message, as it stands
  static constexpr Text<101, 27> identification{};
  static constexpr Text<129, 3> module_code{};
  static constexpr Char<129> first_module_digit{};
};

// Keeps three outcomes apart: a failed look-up, no customer, and an owner. The second document is
// taken whenever the first has no number, even if it has none either, so an owner's number can be
// blank.
Found<Owner> as_owner(const Found<CustomerRecord>& found) {
  if (!found) return found.error();
  if (!*found) return std::optional<Owner>();
  using Customer = CustomerRecord;
  const Customer& customer = **found;
  const bool has_first = !is_blank(customer[Customer::first_document][IdentityDocument::number]);
  Owner owner;
  owner.set(Owner::document,
            has_first ? customer[Customer::first_document] : customer[Customer::second_document]);
  owner.set(Owner::name, customer[Customer::name]);
  owner.set(Owner::office_code, customer[Customer::office_code]);
  return std::optional(owner);
}

}  // namespace

Owners::Owners(const Context& context)
    : institution_(context.institution()),
      customers_(context),
      accounts_(context, savings_accounts_table(context)),
      answers_(kMostAnswers) {}

template <class Search>
Found<Owner> Owners::remembered(char kind, std::string_view value, Search search) {
  Question question;
  // The kind is part of the key, so customer code 123 and account 123 have separate answers. "No
  // such customer" is an answer like any other and is remembered.
  question.set(Question::kind, kind);
  question.set(Question::value, value);
  const auto answer = answers_.recall(question.text(), search);
  if (!answer) return answer.error();
  return **answer;
}

Found<Owner> Owners::by_code(std::string_view customer_code) {
  return remembered('C', customer_code, [&] {
    return as_owner(customers_.by_code(concat(institution_, customer_code)));
  });
}

Found<Owner> Owners::by_document(const IdentityDocument& document) {
  return remembered('D', document.text(),
                    [&] { return as_owner(customers_.by_document(institution_, document)); });
}

Found<Owner> Owners::by_account(std::string_view account_number) {
  // This search calls by_document, so `recall` is entered a second time before the first call has
  // returned. A change to the memo must allow for that.
  return remembered('A', account_number, [&] { return holder_of(account_number); });
}

Found<Owner> Owners::holder_of(std::string_view account_number) {
  using Account = SavingsAccountRecord;
  const Found<Account> account = accounts_.find(institution_, account_number);
  if (!account) return account.error();
  Owner holder;
  // A blank owner and not "none": the caller takes "none" for a missing customer and may stop the
  // whole scan.
  if (!*account) return std::optional(holder);
  holder.set(Owner::document, (**account)[Account::holder_document]);
  holder.set(Owner::name, (**account)[Account::holder_name]);
  const Found<Owner> customer = by_document(holder[Owner::document]);
  return is_missing(customer) ? std::optional(holder) : customer;
}

void show_missing_customer(const Context& context, std::string_view identification,
                           std::string_view module_code) {
  // The message must be shown first, because its text is then read back from the common area,
  // extended and stored again. Only one leading zero is blanked: module 012 appears as " 12".
  show_message(context, Message::customer_missing);
  MissingCustomerText text;
  text.set(MissingCustomerText::as_shown, context.common[CommonArea::message_text]);
  text.set(MissingCustomerText::identification, identification);
  text.set(MissingCustomerText::module_code, module_code);
  if (text[MissingCustomerText::first_module_digit] == '0') {
    text.set(MissingCustomerText::first_module_digit, ' ');
  }
  context.common.set(CommonArea::message_text, text.text());
}

}  // namespace vermalia::scan
