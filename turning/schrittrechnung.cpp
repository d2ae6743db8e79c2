// The roundings of the step arithmetic, on 64-bit integers with ties to even.
#include "turning/schrittrechnung.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace zw {

namespace {

constexpr std::uint64_t kOberstesBit = std::uint64_t{1} << 63;
constexpr int kDoubleBits = 53;                                 // significand of a double, the hidden bit included
constexpr int kWeg = 64 - kDoubleBits;                          // bits dropped from 64 to 53
constexpr std::uint64_t kBruch = (std::uint64_t{1} << 52) - 1;  // stored fraction of a double
constexpr int kVersatz = 1023 + 52;                             // exponent bias plus the fraction's width

// A double other than 0 as mantisse * 2^exponent, the mantisse shifted up to
// its top bit (subnormals too, so nothing below depends on the kind of double).
Erweitert ausDouble(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const auto roh = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantisse = bits & kBruch;
  int exponent = 1 - kVersatz;
  if (roh != 0) {
    mantisse |= kBruch + 1;
    exponent = roh - kVersatz;
  }
  const int schub = std::countl_zero(mantisse);
  return {mantisse << schub, exponent - schub};
}

// a + b rounded to 64 significant bits, ties to even.
Erweitert summe(Erweitert a, Erweitert b) {
  if (a.exponent < b.exponent) std::swap(a, b);
  const int abstand = a.exponent - b.exponent;

  // b split at a's last bit: ganz is added to a's significand, bruch holds the
  // bits below it as a binary fraction of that last bit. Nothing is lost: from
  // 65 bits apart on, b is less than half of a's last bit and leaves a as it is.
  std::uint64_t ganz = 0;
  std::uint64_t bruch = 0;
  if (abstand == 0) {
    ganz = b.mantisse;
  } else if (abstand < 64) {
    ganz = b.mantisse >> abstand;
    bruch = b.mantisse << (64 - abstand);
  } else if (abstand == 64) {
    bruch = b.mantisse;
  }

  std::uint64_t mantisse = a.mantisse + ganz;
  int exponent = a.exponent;
  if (mantisse < ganz) {
    // A 65th bit: one place down. ganz is not 0 here, so bruch's last bit is 0
    // and the shift loses nothing.
    bruch = (bruch >> 1) | (mantisse << 63);
    mantisse = (mantisse >> 1) | kOberstesBit;
    ++exponent;
  }

  if (bruch > kOberstesBit || (bruch == kOberstesBit && (mantisse & 1) != 0)) {
    if (++mantisse == 0) {
      mantisse = kOberstesBit;
      ++exponent;
    }
  }
  return {mantisse, exponent};
}

// x rounded to a double, ties to even; x must fall in the range of normal doubles.
double alsDouble(Erweitert x) {
  std::uint64_t mantisse = x.mantisse >> kWeg;
  int exponent = x.exponent + kWeg;
  const std::uint64_t fallen = x.mantisse & ((std::uint64_t{1} << kWeg) - 1);
  const std::uint64_t haelfte = std::uint64_t{1} << (kWeg - 1);
  if (fallen > haelfte || (fallen == haelfte && (mantisse & 1) != 0)) {
    if (++mantisse >> kDoubleBits != 0) {
      mantisse >>= 1;
      ++exponent;
    }
  }
  const auto roh = static_cast<std::uint64_t>(exponent + kVersatz);
  return std::bit_cast<double>((roh << 52) | (mantisse & kBruch));
}

}  // namespace

double weiter(double betrag, Erweitert schritt) {
  return alsDouble(betrag == 0 ? schritt : summe(ausDouble(betrag), schritt));
}

bool nichtUeber(double wert, Erweitert grenze) {
  if (wert <= 0) return true;
  const Erweitert w = ausDouble(wert);
  return w.exponent != grenze.exponent ? w.exponent < grenze.exponent : w.mantisse <= grenze.mantisse;
}

}  // namespace zw
