// The arithmetic of one animated step: the bound of a row, the step width and
// every next offset, each rounded to a 64-bit significand as the frame counts
// require. Done in integers, so that every CPU and compiler gives the same
// frames bit for bit: only x86 has a floating-point type of that width, and
// not with every compiler. The loop that draws the frames lives in drehwerk.cpp.
#pragma once

#include <bit>
#include <cstdint>

namespace zw {

// A positive number mantisse * 2^exponent with the top bit of mantisse set:
// the 64-bit significand that the step's arithmetic rounds to.
struct Erweitert {
  std::uint64_t mantisse;
  int exponent;

  friend constexpr bool operator==(const Erweitert&, const Erweitert&) = default;
};

// x / n rounded to 64 significant bits, ties to even; 1 <= n.
//
// The quotient is formed in two native divisions (x's significand, then the
// remainder shifted by 32 bits), which keeps every intermediate within 64 bits
// because n < 2^31; it then has 65 to 96 significant bits, of which the top 64
// are kept and the rest with the last remainder decide the rounding.
constexpr Erweitert geteilt(Erweitert x, int n) {
  const auto teiler = static_cast<std::uint64_t>(n);
  const std::uint64_t oben = x.mantisse / teiler;  // at least 2^32: 65 or more bits in all
  const std::uint64_t rest = (x.mantisse % teiler) << 32;
  const std::uint64_t unten = rest / teiler;  // below 2^32
  const bool nochWas = rest % teiler != 0;

  const int ueberzaehlig = 32 - std::countl_zero(oben);  // bits to drop, 1..32
  std::uint64_t mantisse = (oben << (32 - ueberzaehlig)) | (unten >> ueberzaehlig);
  const std::uint64_t fallen = unten & ((std::uint64_t{1} << ueberzaehlig) - 1);
  const std::uint64_t haelfte = std::uint64_t{1} << (ueberzaehlig - 1);
  int exponent = x.exponent - 32 + ueberzaehlig;

  if (fallen > haelfte || (fallen == haelfte && (nochWas || (mantisse & 1) != 0))) {
    if (++mantisse == 0) {
      mantisse = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {mantisse, exponent};
}

// pi rounded to 64 significant bits (pi = 0xC90FDAA22168C234C4C6... * 2^-62).
inline constexpr Erweitert kPi{0xC90F'DAA2'2168'C235, -62};

// One row of a disk: pi/14, rounded again to 64 significant bits. No offset of
// a step goes past it.
inline constexpr Erweitert kSchrittGrenze = geteilt(kPi, 14);

// betrag + schritt, the exact sum rounded to 64 significant bits and that to a
// double, ties to even both times. betrag is 0 or a positive finite double; the
// result must be a normal double, which holds for every offset of a step.
double weiter(double betrag, Erweitert schritt);

// wert <= grenze, exactly.
bool nichtUeber(double wert, Erweitert grenze);

}  // namespace zw
