// The arithmetic of one animated step: the bound of a row, the step width and
// every next offset, each rounded to a 64-bit significand as the frame counts
// require. Done in integers, so that every CPU and compiler gives the same
// frames bit for bit: only x86 has a floating-point type of that width, and
// not with every compiler. The loop that draws the frames lives in drive.cpp.
#pragma once

#include <bit>
#include <cstdint>

namespace zw {

// A positive number significand * 2^exponent with the top bit of significand set:
// the 64-bit significand that the step's arithmetic rounds to.
struct Extended {
  std::uint64_t significand;
  int exponent;

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

// x / n rounded to 64 significant bits, ties to even; 1 <= n.
//
// The quotient is formed in two native divisions (x's significand, then the
// remainder shifted by 32 bits), which keeps every intermediate within 64 bits
// because n < 2^31; it then has 65 to 96 significant bits, of which the top 64
// are kept and the rest with the last remainder decide the rounding.
constexpr Extended divided(Extended x, int n) {
  const auto divisor = static_cast<std::uint64_t>(n);
  const std::uint64_t high = x.significand / divisor;  // at least 2^32: 65 or more bits in all
  const std::uint64_t rest = (x.significand % divisor) << 32;
  const std::uint64_t low = rest / divisor;  // below 2^32
  const bool sticky = rest % divisor != 0;

  const int excess = 32 - std::countl_zero(high);  // bits to drop, 1..32
  std::uint64_t significand = (high << (32 - excess)) | (low >> excess);
  const std::uint64_t dropped = low & ((std::uint64_t{1} << excess) - 1);
  const std::uint64_t half = std::uint64_t{1} << (excess - 1);
  int exponent = x.exponent - 32 + excess;

  if (dropped > half || (dropped == half && (sticky || (significand & 1) != 0))) {
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {significand, exponent};
}

// pi rounded to 64 significant bits (pi = 0xC90FDAA22168C234C4C6... * 2^-62).
inline constexpr Extended kPi{0xC90F'DAA2'2168'C235, -62};

// One row of a disk: pi/14, rounded again to 64 significant bits. No offset of
// a step goes past it.
inline constexpr Extended kStepBound = divided(kPi, 14);

// magnitude + step, the exact sum rounded to 64 significant bits and that to a
// double, ties to even both times. magnitude is 0 or a positive finite double; the
// result must be a normal double, which holds for every offset of a step.
double nextOffset(double magnitude, Extended step);

// value <= limit, exactly.
bool notAbove(double value, Extended limit);

}  // namespace zw
