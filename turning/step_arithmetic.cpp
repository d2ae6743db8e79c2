// The roundings of the step arithmetic, on 64-bit integers with ties to even.
#include "turning/step_arithmetic.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace zw {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kDoubleBits = 53;                 // significand of a double, the hidden bit included
constexpr int kDroppedBits = 64 - kDoubleBits;  // bits dropped from 64 to 53
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;  // stored fraction of a double
constexpr int kExponentOffset = 1023 + 52;                             // exponent bias plus the fraction's width

// A double other than 0 as significand * 2^exponent, the significand shifted up to
// its top bit (subnormals too, so nothing below depends on the kind of double).
Extended fromDouble(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & kFractionMask;
  int exponent = 1 - kExponentOffset;
  if (biasedExponent != 0) {
    significand |= kFractionMask + 1;
    exponent = biasedExponent - kExponentOffset;
  }
  const int shift = std::countl_zero(significand);
  return {significand << shift, exponent - shift};
}

// a + b rounded to 64 significant bits, ties to even.
Extended sum(Extended a, Extended b) {
  if (a.exponent < b.exponent) std::swap(a, b);
  const int gap = a.exponent - b.exponent;

  // b split at a's last bit: whole is added to a's significand, fraction holds the
  // bits below it as a binary fraction of that last bit. Nothing is lost: from
  // 65 bits apart on, b is less than half of a's last bit and leaves a as it is.
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  if (gap == 0) {
    whole = b.significand;
  } else if (gap < 64) {
    whole = b.significand >> gap;
    fraction = b.significand << (64 - gap);
  } else if (gap == 64) {
    fraction = b.significand;
  }

  std::uint64_t significand = a.significand + whole;
  int exponent = a.exponent;
  if (significand < whole) {
    // A 65th bit: one place down. whole is not 0 here, so fraction's last bit is 0
    // and the shift loses nothing.
    fraction = (fraction >> 1) | (significand << 63);
    significand = (significand >> 1) | kTopBit;
    ++exponent;
  }

  if (fraction > kTopBit || (fraction == kTopBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return {significand, exponent};
}

// x rounded to a double, ties to even; x must lie in the range of normal doubles.
double toDouble(Extended x) {
  std::uint64_t significand = x.significand >> kDroppedBits;
  int exponent = x.exponent + kDroppedBits;
  const std::uint64_t dropped = x.significand & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (dropped > half || (dropped == half && (significand & 1) != 0)) {
    if (++significand >> kDoubleBits != 0) {
      significand >>= 1;
      ++exponent;
    }
  }
  const auto biasedExponent = static_cast<std::uint64_t>(exponent + kExponentOffset);
  return std::bit_cast<double>((biasedExponent << 52) | (significand & kFractionMask));
}

}  // namespace

double nextOffset(double magnitude, Extended step) {
  return toDouble(magnitude == 0 ? step : sum(fromDouble(magnitude), step));
}

bool notAbove(double value, Extended limit) {
  if (value <= 0) return true;
  const Extended w = fromDouble(value);
  return w.exponent != limit.exponent ? w.exponent < limit.exponent : w.significand <= limit.significand;
}

}  // namespace zw
