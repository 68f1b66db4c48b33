#include "monitoring/loans/alerted_operations.h"

#include "fields/contract.h"
#include "monitoring/search_end.h"
#include "tables/catalog_tables.h"

namespace vermalia::loans {
namespace {

using Header = AlertHeaderRecord;
using Movement = LoanMovementRecord;

constexpr Key kOperationKey = kAlertHeaderFile.keys[Header::kByOperation];

std::string operation_of(const Header& header) {
  std::string operation(kOperationKey.length(), ' ');
  kOperationKey.extract(header.text().data(), operation.data());
  return operation;
}

}  // namespace

Header header_for(const Movement& movement) {
  Header header = Header::initial();
  header.set(Header::institution_code, movement[Movement::institution_code]);
  header.set(Header::customer_code, movement[Movement::customer_code]);
  header.set(Header::loan_number, movement[Movement::loan_number]);
  header.set_text(Header::movement_date, movement.text(Movement::date));
  header.set(Header::transaction_number, movement[Movement::transaction_number]);
  header.set(Header::office_code, movement[Movement::office_code]);
  return header;
}

AlertedOperations::AlertedOperations(const Context& context)
    : headers_(context, kAlertHeaders, OpenMode::normal) {}

Result<> AlertedOperations::turn_to(std::string_view customer_key) {
  if (customer_key == customer_key_) return {};
  customer_key_ = customer_key;
  operations_.clear();

  std::string lowest = customer_key_;
  lowest.resize(kOperationKey.length(), '\0');
  Header first;
  kOperationKey.place(lowest, first.bytes());
  auto headers = headers_.scan(first, Header::kByOperation);
  for (const Header& header : headers) {
    std::string operation = operation_of(header);
    if (!operation.starts_with(customer_key)) break;
    operations_.insert(std::move(operation));
  }
  return end_of(headers);
}

bool AlertedOperations::includes(const Movement& movement) const {
  VERMALIA_EXPECTS(movement[Movement::customer_key] == customer_key_);
  return !operations_.empty() && operations_.contains(operation_of(header_for(movement)));
}

void AlertedOperations::add(const Movement& movement) {
  operations_.insert(operation_of(header_for(movement)));
}

}  // namespace vermalia::loans
