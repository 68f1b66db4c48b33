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

// Shows `visit` the records in the order of `key`, from `record` on, for as long as it answers
// true. A table without a file has no records; one that loses its file midway has failed.
template <class Layout, class Visit>
Result<> walk(Table<Layout>& table, Layout record, int key, Visit visit) {
  Reply reply = table.get_at_least(record, key);
  if (reply.status() == Status::not_open) return {};
  while (reply && visit(record)) reply = table.get_next(record, key);
  if (reply.status() == Status::end_of_file) return {};
  return reply;
}

// From the customer's first loan on.
template <class Visit>
Result<> walk_loans(Table<LoanRecord>& loans, const CustomerRecord& customer, int key,
                    Visit visit) {
  LoanRecord first;
  first.fill('0');
  first.set(LoanRecord::customer_key, customer[CustomerRecord::customer_key]);
  return walk(loans, first, key, visit);
}

}  // namespace vermalia::scoring
