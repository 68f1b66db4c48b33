// The capture system's codes for the suite's document types and nationalities.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "frame/registration_record.h"
#include "suite/customer_catalogues.h"
#include "suite/lookup.h"

namespace vermalia::reports {

// A catalogue that cannot be read fails nothing: its codes are then unknown.
class CaptureCodes {
 public:
  // Reads the document types of all the institution's customer types.
  explicit CaptureCodes(const Context& context);

  // By the class of the first customer type that lists the document; "000" when none does.
  std::string_view document_code(const IdentityDocument& document) const;

  // In the order of the roles. An unknown nationality stays the text that it is, and after a
  // failed read so do those that follow.
  std::array<std::string, kRoles.size()> nationalities(const RegistrationRecord& registration);

 private:
  void learn_documents_of(const CustomerTypeRecord& type);

  std::map<std::string, std::string_view, std::less<>> document_codes_;  // by document type
  CachedLookup<CountryRecord> countries_;
};

}  // namespace vermalia::reports
