/*
 * Translates the documents and nationalities of a registration into codes. The institution's
 * document types are read once, at construction, into a map that `document_code` consults;
 * nationalities are looked up by description on each call, and a text without a translation is
 * handed back trimmed.
 */
#include "reports/capture_codes.h"

#include "schema/suite_tables.h"

namespace vermalia::reports {
namespace {

using R = RegistrationRecord;

constexpr std::string_view kUnknownDocument = "000";

// Classes without a code of their own share `009`, as class `03` does, while a document type that
// was not learned gives `000`.
std::string_view code_of_class(std::string_view class_code) {
  if (class_code == "01") return "001";
  if (class_code == "02") return "002";
  if (class_code == "05") return "005";
  return "009";
}

}  // namespace

CaptureCodes::CaptureCodes(const Context& context)
    : countries_(context, kCountries, CountryRecord::kByDescription) {
  Table<CustomerTypeRecord> types(context, kCustomerTypes);
  CustomerTypeRecord first;
  first.set(CustomerTypeRecord::institution_code, context.institution());
  for (const CustomerTypeRecord& type : types.scan(first)) {
    if (type[CustomerTypeRecord::institution_code] != context.institution()) break;
    learn_documents_of(type);
  }
}

void CaptureCodes::learn_documents_of(const CustomerTypeRecord& type) {
  for (const auto field : CustomerTypeRecord::document_types) {
    const DocumentTypeEntry& entry = type[field];
    if (is_blank(entry[DocumentTypeEntry::document_type])) continue;
    // `emplace` keeps the first entry: a type listed under class `01` and again under `02` stays
    // `001`.
    document_codes_.emplace(entry[DocumentTypeEntry::document_type],
                            code_of_class(entry[DocumentTypeEntry::class_code]));
  }
}

std::string_view CaptureCodes::document_code(const IdentityDocument& document) const {
  const auto known = document_codes_.find(document[IdentityDocument::type]);
  return known != document_codes_.end() ? known->second : kUnknownDocument;
}

std::array<std::string, kRoles.size()> CaptureCodes::nationalities(
    const RegistrationRecord& registration) {
  std::array<std::string, kRoles.size()> codes;
  bool is_readable = true;
  for (size_t i = 0; i < kRoles.size(); ++i) {
    codes[i] = trim_right(registration[R::of(kRoles[i], PersonBlock::nationality)]);
    // After one failed look-up the rest are skipped: if the second fails, it and the third keep
    // their trimmed text. A country that is merely not found does not stop the others.
    if (!is_readable) continue;
    const auto country = countries_.find(registration[R::institution_code], codes[i]);
    is_readable = static_cast<bool>(country);
    if (country && *country) codes[i] = (**country)[CountryRecord::nationality_code];
  }
  return codes;
}

}  // namespace vermalia::reports
