// The thresholds that hold in an office.
#pragma once

#include "frame/core_records.h"
#include "suite/lookup.h"

namespace vermalia {

class CashThresholds {
 public:
  struct Scope {
    std::string_view institution;
    std::string_view group;  // five characters: the caller's own code, or a customer type
    std::string_view office;
    std::string_view currency;
  };

  explicit CashThresholds(const Context& context);

  // The office's own record, or else the one for every office. Each is read once.
  Found<Ovrma02Record> find(const Scope& scope);

 private:
  CachedLookup<Ovrma02Record> thresholds_;
};

}  // namespace vermalia
