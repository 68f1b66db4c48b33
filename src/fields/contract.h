// Preconditions that a caller must meet, stated where they are relied on.
//
//   VERMALIA_EXPECTS(divisor != 0);
//
// The sanitize build defines VERMALIA_CHECK_CONTRACTS: there a broken precondition prints its
// file, line and condition and aborts, so that a test finds the caller that broke it. Elsewhere
// the condition is not evaluated and costs nothing. Either way it is no behaviour to rely on: a
// caller that may break one must check first and answer with a value.
#pragma once

#ifdef VERMALIA_CHECK_CONTRACTS

#include <cstdio>
#include <cstdlib>

namespace vermalia {

inline constexpr bool kChecksContracts = true;

[[noreturn]] inline void break_contract(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: broken precondition: %s\n", file, line, condition);
  std::abort();
}

}  // namespace vermalia

#define VERMALIA_EXPECTS(condition) \
  ((condition) ? static_cast<void>(0) : ::vermalia::break_contract(__FILE__, __LINE__, #condition))

#else

namespace vermalia {

inline constexpr bool kChecksContracts = false;

}  // namespace vermalia

#define VERMALIA_EXPECTS(condition) static_cast<void>(0)

#endif
