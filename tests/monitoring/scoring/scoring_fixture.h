// An institution with its catalogues and its scoring parameters, and no customers yet.
#pragma once

#include "suite/customers.h"
#include "suite/transaction.h"
#include "support/vocabulary.h"
#include "tables/score_record.h"

namespace vermalia::testing {

// Only the customer key is filled in and everything else stays as the default constructor leaves
// it, so a test sets just the fields its case depends on.
template <class Layout>
Layout about(const CustomerRecord& customer) {
  return with(Layout(), Layout::customer_key, customer[CustomerRecord::customer_key]);
}

// A factor's value without its padding, and its points: "SI 000080". Amounts are in cents.
inline std::string factor(const Ovrma29Record& score, int number) {
  // Factor n runs from kStarts[n - 1] up to kStarts[n], so the sixteen offsets serve numbers 1 to
  // 15, and 0 would read before the array. Factor 1 covers 62 to 82: fifteen characters of value,
  // then six of points.
  constexpr size_t kStarts[] = {62,  83,  92,  113, 134, 170, 216, 237,
                                323, 337, 351, 365, 378, 399, 420, 456};
  // The end is cut off first because that leaves the offsets counted from the start of the record.
  const std::string_view whole =
      score.text().substr(0, kStarts[number]).substr(kStarts[number - 1]);
  const std::string_view value = whole.substr(0, whole.size() - 6);
  // These four hold packed amounts, two digits to a byte with half a byte for the sign: the eight
  // bytes of factor 9 are read as 15 digits.
  const bool is_packed = number >= 9 && number <= 12;
  return concat(is_packed ? std::to_string(read_signed_packed(value, 2 * value.size() - 1))
                          : std::string(trim_right(value)),
                ' ', whole.substr(value.size()));
}

class ScoringDesk {
 public:
  ScoringDesk() {
    Transaction transaction(user.context());
    require(transaction.begin());
    store_catalogues(user.context());
    add(scoring_parameters());
    require(transaction.commit());
  }

  template <class... Layouts>
  void add(const Layouts&... records) {
    store(user.context(), records...);
  }

  template <class Layout>
  void replace(const Layout& record) {
    builders::replace(user.context(), record);
  }
  template <class Layout>
  void remove(const Layout& record) {
    erase(user.context(), record);
  }

  // Only `OVRMR08AI` is told of the customer.
  void run(std::string_view program, CustomerRecord given = customer(1)) {
    // A failed assertion leaves this function but not the test that called it.
    ASSERT_EQ(program == "OVRMR08AI" ? user.call(program, given) : user.call(program), 0);
  }

  Ovrma29Record score_of(const CustomerRecord& customer) {
    Lookup<Ovrma29Record> scores(user.context(), kCustomerScores);
    return unless_failed(scores.find(customer[CustomerRecord::customer_key])).value();
  }

  std::vector<Ovrma29Record> scores() { return user.records_of<Ovrma29Record>(kCustomerScores); }
  char error_flag() { return user.common()[CommonArea::error_flag]; }

  // The workstation is built on the installation, so the installation has to be declared first.
  Installation installation;
  Workstation user{installation};
};

}  // namespace vermalia::testing
