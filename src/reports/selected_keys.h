// Puts the keys of the selected registrations in order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fields/record.h"
#include "frame/sorted_work_files.h"

namespace vermalia::reports {

// Up to `most_held` keys are sorted in memory; more go through the work file and its numbered
// siblings, each record of which is a key and the mark "L". A key that goes through a file costs
// about as much as reading its registration.
class SelectedKeys {
 public:
  using Visitor = std::function<Result<>(std::string_view key)>;

  static constexpr size_t kMostHeld = 50'000;  // 5 MB

  // Further files, when there are any, take a number after `path`'s name.
  SelectedKeys(const RunUnit& unit, std::string path, size_t most_held = kMostHeld);

  // Creates the work file, which is removed with this object.
  Result<> open() { return sorted_.open(); }
  // No key may be added twice. A short one is filled with blanks.
  Result<> add(std::string_view key);
  // Ends the adding. Fails when a visit does.
  Result<> visit_in_order(const Visitor& visit);

 private:
  struct Entry : Record<98> {
    static constexpr Text<0, 97> key{};  // that of a registration
    static constexpr Char<97> mark{};

    static constexpr char kSelected = 'L';
  };

  SortedWorkFiles sorted_;
};

}  // namespace vermalia::reports
