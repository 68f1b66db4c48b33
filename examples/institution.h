// The part that the rest of the suite plays: it keeps the catalogues, the customers and their
// movements, and fills the common area before each menu option.
#pragma once

#include <vector>

#include "support/builders/builders.h"

namespace example {

using namespace vermalia;
using namespace vermalia::builders;

constexpr Date march(int day) { return Date::of(2026, 3, day); }

class Institution {
 public:
  // Stores the catalogues, the parameters and the customers in the host that is open.
  explicit Institution(CommonArea& common_area);

  // What the menu does when an option is chosen on that working day.
  void choose(std::string_view option, Date day);
  // Throws when a program has set the error flag or shown a message.
  void expect_no_error() const;

  template <class... Records>
  void book(const Records&... records) {
    store(context_, records...);
  }

  template <class Layout>
  std::vector<Layout> records_of(const TableInterface& table) {
    Table<Layout> client(context_, table);
    std::vector<Layout> records;
    auto scan = client.scan(Layout());
    for (const Layout& record : scan) records.push_back(record);
    require(scan.result());
    client.close();
    return records;
  }

  CommonArea& common;

  // Three savers and a borrower, each with a profile of 40,000.00.
  const CustomerRecord ana = customer(7);
  const CustomerRecord luis = customer(8);
  const CustomerRecord rosa = customer(9);
  const CustomerRecord shop = company(10);
  const LoanRecord loan = loan_of(shop);

 private:
  RunUnit back_office_;
  Context context_;
};

}  // namespace example
