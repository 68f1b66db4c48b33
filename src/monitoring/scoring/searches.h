// The ways into the other modules' tables that several scores share.
#pragma once

#include "fields/short_list.h"
#include "frame/table.h"
#include "suite/customer_records.h"
#include "suite/loan_records.h"

namespace vermalia::scoring {

// Those that have a type. A document that is on record twice is still only one.
inline ShortList<IdentityDocument, 2> documents_of(const CustomerRecord& customer) {
  const IdentityDocument& first = customer[CustomerRecord::first_document];
  const IdentityDocument& second = customer[CustomerRecord::second_document];
  ShortList<IdentityDocument, 2> documents;
  if (!is_blank(first[IdentityDocument::type])) documents.push_back(first);
  if (!is_blank(second[IdentityDocument::type]) && second != first) documents.push_back(second);
  return documents;
}

// Shows `visit` the loans in the order of `key`, from the customer's first on, for as long as it
// answers true. A table without a file has no loans; one that loses its file midway has failed.
template <class Visit>
Result<> walk_loans(Table<LoanRecord>& loans, const CustomerRecord& customer, int key,
                    Visit visit) {
  LoanRecord loan;
  loan.fill('0');
  loan.set(LoanRecord::customer_key, customer[CustomerRecord::customer_key]);
  Reply reply = loans.get_at_least(loan, key);
  if (reply.status() == Status::not_open) return {};
  while (reply && visit(loan)) reply = loans.get_next(loan, key);
  if (reply.status() == Status::end_of_file) return {};
  return reply;
}

}  // namespace vermalia::scoring
