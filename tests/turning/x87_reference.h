// The step arithmetic as the x87 unit does it in long double, with its 64-bit
// significand: the reference that turning/step_arithmetic.h is checked against.
// Only where long double is that format (GCC and Clang on x86); elsewhere
// ZW_X87_REFERENCE stays undefined and the tests that need it are left out.
#pragma once

#include <cfloat>

#if LDBL_MANT_DIG == 64
#define ZW_X87_REFERENCE 1

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "turning/drive.h"
#include "turning/step_arithmetic.h"

namespace zw::test::x87 {

inline const long double kBound = std::numbers::pi_v<long double> / 14.0L;

inline long double step(int v) { return kBound / v; }

// The next offset and the loop test of a step, in the step's direction.
inline double next(double offset, long double step, Direction direction) {
  const long double w = offset;
  return static_cast<double>(direction == Direction::up ? w - step : w + step);
}

inline bool within(double offset, Direction direction) {
  const long double w = offset;
  return direction == Direction::up ? w >= -kBound : w <= kBound;
}

// A positive long double as the integer pair the product keeps it in.
inline Extended toExtended(long double x) {
  int exponent = 0;
  const long double fraction = std::frexp(x, &exponent);  // in [1/2, 1)
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

}  // namespace zw::test::x87

#endif
