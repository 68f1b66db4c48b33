/*
 * Gives the words for a participant's document type. The customer types hold these words in lists,
 * so the constructor spreads them over a scratch table with one row for each institution and
 * document type, and participant() then needs only a lookup by key. The object must therefore
 * exist before the first participant is asked for, and whoever creates it sees to the deletion of
 * the table.
 */
#include "registration/teller/document_types.h"

#include "schema/suite_tables.h"
#include "suite/customer_catalogues.h"

namespace vermalia::teller {
namespace {

void add_documents_of(const CustomerTypeRecord& customer_type, Table<DocumentTypeRecord>& scratch) {
  for (const auto place : CustomerTypeRecord::document_types) {
    const DocumentTypeEntry& entry = customer_type[place];
    // The list is filled from the front, and its first blank place ends it.
    if (is_blank(entry[DocumentTypeEntry::document_type])) return;
    DocumentTypeRecord row;
    row.set(DocumentTypeRecord::institution_code,
            customer_type[CustomerTypeRecord::institution_code]);
    row.set(DocumentTypeRecord::document_type, entry[DocumentTypeEntry::document_type]);
    row.set(DocumentTypeRecord::description, entry[DocumentTypeEntry::description]);
    ignore(
        scratch.insert(row));  // of several customer types that list a document, the first counts
  }
}

void fill_scratch_table(const Context& context) {
  Table<DocumentTypeRecord> scratch(context, kDocumentTypeScratch, OpenMode::accelerated);
  DocumentTypeRecord any;
  ignore(scratch.get_equal(any));  // the table comes to be at its first call
  scratch.close(kKeepOnClose);

  Table<CustomerTypeRecord> customer_types(context, kCustomerTypes);
  CustomerTypeRecord first;
  // The scan starts from zeros, not from the operation's institution, so the rows of different
  // institutions can stand side by side. Each keeps its own code, which the lookup puts in its
  // key.
  first.fill(CustomerTypeRecord::institution_code, '0');
  for (const auto& customer_type : customer_types.scan(first)) {
    add_documents_of(customer_type, scratch);
  }
  // The rows must survive this close, because they are read through scratch_ and not through this
  // table object.
  scratch.close(kKeepOnClose);
}

}  // namespace

DocumentTypes::DocumentTypes(const CashOperation& operation)
    : institution_(operation.institution()), scratch_(operation.context, kDocumentTypeScratch) {
  fill_scratch_table(operation.context);
}

Result<forms::Participant> DocumentTypes::participant(const RegistrationRecord& registration,
                                                      Role role) {
  const IdentityDocument& document = registration.document(role);
  const Found<DocumentTypeRecord> found =
      scratch_.find(institution_, document[IdentityDocument::type]);
  if (!found) return found.error();
  // A type without a row gives a blank description, and the participant is still returned.
  return forms::Participant{
      document, std::string(found->value_or(DocumentTypeRecord())[DocumentTypeRecord::description]),
      registration.person(role)};
}

}  // namespace vermalia::teller
