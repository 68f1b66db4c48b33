// The authority's codes for those of one institution.
#pragma once

#include <string>

#include "exports/export_outcome.h"
#include "exports/report_line.h"
#include "frame/core_records.h"
#include "suite/lookup.h"
#include "suite/system_records.h"

namespace vermalia::exports {

// Each code is read once. One that its catalogue lacks has a stand-in, unless said otherwise.
class AuthorityCodes {
 public:
  struct Operation {
    std::string code;
    std::string description;
  };

  AuthorityCodes(const Context& context, std::string_view institution);

  // `local_code` has five characters, of which the last two are the stand-in.
  Outcome<Operation> operation(std::string_view local_code);
  // The stand-in is the class itself, after a "0".
  Outcome<std::string> operation_class(char operation_class);
  // It has no stand-in.
  Outcome<std::optional<std::string>> currency(std::string_view currency_code);

  // The stand-ins of these two are zeros. The locality is sought with exactly so many levels.
  Outcome<std::string> activity(std::string_view activity_code);
  Outcome<std::string> locality(std::string_view locality, size_t levels);

  // Gives the item the office's code, and that of the smallest known place that the office lies
  // in. Without an office the item keeps its office code, and has zeros for the place.
  Outcome<> put_office(ReportItem& item, const std::optional<OfficeRecord>& office);

 private:
  std::string institution_;
  CachedLookup<CodeCatalogueRecord> operations_;
  CachedLookup<Ovrma08Record> classes_;
  CachedLookup<CodeCatalogueRecord> currencies_;
  CachedLookup<Ovrma10Record> activities_;
  CachedLookup<LocalityCodeRecord> localities_;
};

}  // namespace vermalia::exports
