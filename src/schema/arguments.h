// The arguments of a call by name: how they are passed out, and how they are checked coming in.
#pragma once

#include <array>
#include <span>

#include "fields/record.h"
#include "vermalia/platform.h"

namespace vermalia {

inline vermalia_arg argument(vermalia_arg as_received) { return as_received; }
inline vermalia_arg argument(Bytes bytes) { return {bytes.data(), bytes.size()}; }
template <size_t Size>
vermalia_arg argument(Record<Size>& record) {
  return argument(record.bytes());
}

// Records and runs of bytes as the argument list of a call, each by reference.
template <class... Items>
std::array<vermalia_arg, sizeof...(Items)> argument_list(Items&&... items) {
  return {argument(items)...};
}

// The size of a parameter that is never measured before the call: it is unused, or the program
// measures it when it needs it.
constexpr size_t kUnmeasured = 0;

// The least size of a record argument of which nothing after `field` is used.
template <size_t RecordSize, class Encoding>
constexpr size_t end_of(Field<RecordSize, Encoding> field) {
  return field.offset + Encoding::kWidth;
}

// Whether an argument is too short for a parameter of `least_size`. As `Arguments::bytes` has it,
// an argument without data holds nothing, whatever its size says.
constexpr bool is_too_short(const vermalia_arg& arg, size_t least_size) {
  return arg.size < least_size || (!arg.data && least_size > 0);
}

class Arguments {
 public:
  Arguments(const vermalia_arg* arguments, size_t count) : arguments_(arguments, count) {}
  template <size_t Count>
  Arguments(const std::array<vermalia_arg, Count>& arguments) : arguments_(arguments) {}

  const vermalia_arg* data() const { return arguments_.data(); }
  size_t size() const { return arguments_.size(); }

  // 0 when the arguments suit parameters of these least sizes, otherwise why they do not.
  int check(std::span<const size_t> least_sizes) const {
    if (size() != least_sizes.size() || (size() > 0 && !data())) {
      return VERMALIA_WRONG_ARGUMENT_COUNT;
    }
    for (size_t i = 0; i < size(); ++i) {
      if (is_too_short(arguments_[i], least_sizes[i])) return VERMALIA_SHORT_ARGUMENT;
    }
    return 0;
  }

  // All that the caller passed, which may be more than the parameter needs.
  Bytes bytes(size_t index) const {
    const vermalia_arg& arg = arguments_[index];
    return {static_cast<char*>(arg.data), arg.data ? arg.size : 0};
  }

  // A checked argument as the caller's own record, which it must hold whole. One that the caller
  // may cut short is taken by `copy_of`.
  template <class Layout>
  Layout& as(size_t index) const {
    return overlay<Layout>(bytes(index));
  }

 private:
  std::span<const vermalia_arg> arguments_;
};

// A copy of an argument, blank-padded where the caller need not pass the whole record, so that no
// field beyond the caller's bytes is ever read.
template <class Layout>
Layout copy_of(Arguments arguments, size_t index) {
  Layout record;
  record.set_text(as_text(arguments.bytes(index)));
  return record;
}

}  // namespace vermalia
