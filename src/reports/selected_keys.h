// Puts the keys of the selected registrations in order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fields/record.h"
#include "frame/local_file.h"

namespace vermalia::reports {

// A key that goes through the work file costs about as much as reading its registration. So the
// first ones are held in memory, and the file takes only the rest.
class SelectedKeys {
 public:
  using Visitor = std::function<Result<>(std::string_view key)>;

  static constexpr size_t kMostHeld = 50'000;  // 5 MB

  SelectedKeys(const RunUnit& unit, std::string path, size_t most_held = kMostHeld);

  // Creates the work file, which is removed with this object.
  Result<> open();
  // No key may be added twice.
  Result<> add(std::string_view key);
  // Ends the adding. Fails when a visit does.
  Result<> visit_in_order(const Visitor& visit);

 private:
  struct Entry : Record<98> {
    static constexpr Text<0, 97> key{};
    static constexpr Char<97> mark{};
  };

  size_t most_held_;
  std::vector<Entry> held_;
  WorkFile file_;
};

}  // namespace vermalia::reports
