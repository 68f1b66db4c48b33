// The institution itself, its offices, and the catalogues that its records refer to.
#pragma once

#include "frame/context.h"
#include "frame/core_records.h"
#include "suite/codes.h"
#include "suite/customer_catalogues.h"
#include "suite/operation_records.h"
#include "suite/system_records.h"
#include "support/builders/basics.h"

namespace vermalia::builders {

InstitutionRecord institution();
// Office "001" is named "AGENCIA 001", has the report code "AG001" and scores 20.
OfficeRecord office(std::string_view code, std::string_view locality = kHomeLocality);
MailSettingsRecord mail_settings(std::string_view server = "localhost");

// It lists the identity card and the tax card.
CustomerTypeRecord customer_type(std::string_view code, std::string_view kind,
                                 std::string_view description);
CountryRecord country(std::string_view code, std::string_view name, std::string_view nationality);
// It scores 15.
LocationRecord location(std::string_view locality, std::string_view name);
LocalityCodeRecord locality_code(std::string_view locality, std::string_view report_code);

// One of the six operation types of basics.h.
OperationTypeRecord operation_type(std::string_view code);

// An entry of any of the catalogues that give the authority's code for one of the institution's.
template <class Catalogue = CodeCatalogueRecord>
Catalogue report_code(std::string_view local, std::string_view reported,
                      std::string_view description = {}) {
  auto entry = of_institution<Catalogue>();
  entry.set(Catalogue::local_code, local);
  entry.set(Catalogue::report_code, reported);
  entry.set(Catalogue::description, description);
  return entry;
}

// An entry for every code that the builders use, in the suite's catalogues and in the module's.
void store_catalogues(const Context& context);

}  // namespace vermalia::builders
