// Seeded damage. Pure noise stops at a program's first check, so it spoils a field or two of bytes
// that were valid, and tells dates, numbers and packed amounts by their looks.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>

#include "fields/text.h"

namespace vermalia::testing {

class Garbage {
 public:
  explicit Garbage(uint64_t seed) : random_(seed) {}

  // The standard distributions differ from one library to the next; the engine does not.
  size_t below(size_t limit) { return random_() % limit; }
  bool one_in(size_t count) { return below(count) == 0; }
  template <class Choices>
  auto one_of(const Choices& choices) {
    return choices[below(std::size(choices))];
  }

  void damage(Bytes bytes);

 private:
  void damage_once(Bytes bytes);
  void spoil_dates(Bytes bytes);
  void spoil_amounts(Bytes bytes);
  void spoil_digits(Bytes bytes);
  void fill_with_noise(Bytes bytes);
  Bytes some_field(Bytes bytes);

  std::mt19937_64 random_;
};

}  // namespace vermalia::testing
