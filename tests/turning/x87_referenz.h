// The step arithmetic as the x87 unit does it in long double, with its 64-bit
// significand: the reference that turning/schrittrechnung.h is checked against.
// Only where long double is that format (GCC and Clang on x86); elsewhere
// ZW_X87_REFERENZ stays undefined and the tests that need it are left out.
#pragma once

#include <cfloat>

#if LDBL_MANT_DIG == 64
#define ZW_X87_REFERENZ 1

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "turning/drehwerk.h"
#include "turning/schrittrechnung.h"

namespace zw::test::x87 {

inline const long double kGrenze = std::numbers::pi_v<long double> / 14.0L;

inline long double schritt(int v) { return kGrenze / v; }

// The next offset and the loop test of a step, in the step's direction.
inline double naechster(double winkel, long double schritt, Richtung richtung) {
  const long double w = winkel;
  return static_cast<double>(richtung == Richtung::aufwaerts ? w - schritt : w + schritt);
}

inline bool innerhalb(double winkel, Richtung richtung) {
  const long double w = winkel;
  return richtung == Richtung::aufwaerts ? w >= -kGrenze : w <= kGrenze;
}

// A positive long double as the integer pair the product keeps it in.
inline Erweitert alsErweitert(long double x) {
  int exponent = 0;
  const long double bruch = std::frexp(x, &exponent);  // in [1/2, 1)
  return {static_cast<std::uint64_t>(std::ldexp(bruch, 64)), exponent - 64};
}

}  // namespace zw::test::x87

#endif
