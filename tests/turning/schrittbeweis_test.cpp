// Proof, on x86, that the integer step arithmetic gives the frames of the x87
// computation bit for bit: the same bound, the same step width for every
// speed, the same next offset at every offset, the same loop test and so the
// same frame count.
//
// A step of speed v shows about v offsets, so every offset of every speed up to
// a million is some 5 * 10^11 of them, hours of work. Up to kWoertlichBis (or
// the speed in ZW_SCHRITTBEWEIS_BIS) every offset is worked out both ways. Past
// it, the chain of offsets is walked binade by binade, on this fact:
//
//   Let x be a multiple of u = ulp(x) in [2^e, 2^(e+1)), and x + s <= 2^(e+1).
//   Rounding x + s to 64 bits rounds on a grid of u/2^11 and then to 53 bits on
//   a grid of u, both uniform up to 2^(e+1); moving x by 2u moves both grids
//   onto themselves and keeps which neighbour is even. So the next offset is
//   x + d(p), with d depending only on the parity p of x/u. Once an offset has
//   the parity of the one two steps before, the next two steps repeat forever.
//
// The x87 rounds as IEEE 754 says, so the fact holds for the reference. For the
// integers of turning/schrittrechnung.cpp it holds by their construction: with
// s and x's binade fixed, the split of s, the rounding bits of the 64-bit sum
// and its last bit do not depend on x (x's 64-bit significand ends in 11 zero
// bits), and the rounding to 53 bits depends only on the parity of x/u, until
// the sum reaches 2^(e+1). The walk below still works out both ways the first
// three offsets of every binade, one random offset within every stretch it
// skips, and every offset near the end of a binade and near the bound; for
// speeds up to the literal range it also checks that it counts as the literal
// walk does.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "turning/schrittrechnung.h"
#include "x87_referenz.h"

#ifndef ZW_X87_REFERENZ
#error "the proof needs long double with a 64-bit significand; CMake builds it only on x86-64"
#endif

namespace zw {
namespace {

constexpr int kWoertlichBis = 20'000;
constexpr int kMillion = 1'000'000;
constexpr int kZufallsTempi = 4096;

int woertlichBis() {
  const char* wert = std::getenv("ZW_SCHRITTBEWEIS_BIS");
  return wert != nullptr ? std::max(1, std::atoi(wert)) : kWoertlichBis;
}

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// The offsets of a step of speed v downwards (upwards is the same with the sign
// turned, in both arithmetics), worked out both ways wherever asked.
class Kette {
public:
  explicit Kette(int v) : v_(v), schritt_(geteilt(kSchrittGrenze, v)), schrittX87_(test::x87::schritt(v)) {
    if (schritt_ != test::x87::alsErweitert(schrittX87_)) {
      std::ostringstream text;
      text << std::hexfloat << "the step width differs (x87 " << schrittX87_ << ", ours " << schritt_.mantisse
           << " * 2^" << schritt_.exponent << ")";
      melde(text.str());
    }
  }

  // The step from offset d: the next offset while the loop goes on, else nothing.
  std::optional<double> nach(double d) {
    const double referenz = test::x87::naechster(d, schrittX87_, Richtung::abwaerts);
    const double unser = weiter(d, schritt_);
    const bool weiterReferenz = test::x87::innerhalb(referenz, Richtung::abwaerts);
    if (bits(referenz) != bits(unser) || weiterReferenz != nichtUeber(unser, kSchrittGrenze)) {
      std::ostringstream text;
      text << std::hexfloat << "after " << d << " the next offset is " << referenz << (weiterReferenz ? "" : " (past)")
           << " by the x87, but " << unser << " by ours";
      melde(text.str());
    }
    if (!weiterReferenz) return std::nullopt;
    return referenz;
  }

  double schrittweite() const { return static_cast<double>(schrittX87_); }
  int tempo() const { return v_; }
  const std::string& fehler() const { return fehler_; }

private:
  void melde(const std::string& was) {
    if (fehler_.empty()) fehler_ = "speed " + std::to_string(v_) + ": " + was;
  }

  int v_;
  Erweitert schritt_;
  long double schrittX87_;
  std::string fehler_;
};

// Frames of the step, the frame at 0 and the frame at rest included, with every
// offset worked out both ways.
std::int64_t bilderWoertlich(Kette& kette) {
  std::int64_t bilder = 2;
  double d = 0;
  while (const auto naechster = kette.nach(d)) {
    d = *naechster;
    ++bilder;
  }
  return bilder;
}

struct Binade {
  double oben;  // 2^(e+1)
  int exponent;
};

Binade binadeVon(double d) {
  int exponent = 0;
  std::frexp(d, &exponent);
  return {std::ldexp(1.0, exponent), exponent};
}

// Frames of the step, skipping through each binade as the fact above allows.
std::int64_t bilderSprunghaft(Kette& kette, std::mt19937_64& zufall) {
  const double grenze = static_cast<double>(test::x87::kGrenze);  // within an ulp: only for margins
  const double s = kette.schrittweite();
  std::int64_t bilder = 2;
  std::vector<double> binade;  // offsets worked out one by one in the current binade
  double d = 0;
  for (;;) {
    const auto n = binade.size();
    if (n >= 3 && (bits(binade[n - 1]) & 1) == (bits(binade[n - 3]) & 1)) {
      // binade[n-3..n-1] fix the increments; jump whole pairs of steps from d,
      // keeping a pair's width and two steps of room below the binade's top
      // and the bound, so every skipped step stays within the fact.
      const double paar = d - binade[n - 3];
      const double oben = std::min(binadeVon(d).oben - 2 * s, grenze);
      const auto paare = static_cast<std::int64_t>((oben - d) / paar) - 1;
      if (paare >= 1) {
        std::uniform_int_distribution<std::int64_t> wahl(0, paare - 1);
        const double stichprobe = d + static_cast<double>(wahl(zufall)) * paar;
        const auto naechster = kette.nach(stichprobe);
        if (!naechster || *naechster != stichprobe + (binade[n - 2] - binade[n - 3])) {
          ADD_FAILURE() << "speed " << kette.tempo() << ": the increments do not repeat at " << std::hexfloat
                        << stichprobe;
          return -1;
        }
        d += static_cast<double>(paare) * paar;  // exact: a multiple of ulp(d) within d's binade
        bilder += 2 * paare;
        binade.assign(1, d);
      }
    }
    const auto naechster = kette.nach(d);
    if (!naechster) return bilder;
    if (d == 0 || binadeVon(*naechster).exponent != binadeVon(d).exponent) binade.clear();
    d = *naechster;
    binade.push_back(d);
    ++bilder;
  }
}

TEST(Schrittbeweis, TheBoundIsTheX87sPiOver14) {
  EXPECT_EQ(kSchrittGrenze, test::x87::alsErweitert(test::x87::kGrenze));
  EXPECT_EQ(kSchrittGrenze.mantisse, 0xE5C8'F9DD'DD0A'0286u);
  EXPECT_EQ(kSchrittGrenze.exponent, -66);
}

TEST(Schrittbeweis, EveryOffsetOfEverySpeedInTheLiteralRange) {
  const int bis = woertlichBis();
  std::int64_t offsets = 0;
  for (int v = 1; v <= bis; ++v) {
    Kette kette(v);
    const std::int64_t bilder = bilderWoertlich(kette);
    ASSERT_EQ(kette.fehler(), "");
    ASSERT_TRUE(bilder == v + 1 || bilder == v + 2) << "speed " << v << ": " << bilder << " frames";
    offsets += bilder - 1;
  }
  std::cout << "every offset of the speeds 1 to " << bis << " agrees: " << offsets << " offsets\n";
}

TEST(Schrittbeweis, TheBinadeWalkCountsAsTheLiteralWalk) {
  std::mt19937_64 zufall(11);
  std::vector<int> tempi;
  for (int v = 1; v <= 3000; ++v) tempi.push_back(v);
  // A few large ones too, where the walk skips almost everything.
  std::uniform_int_distribution<int> gross(kMillion, 1 << 24);
  for (int i = 0; i < 4; ++i) tempi.push_back(gross(zufall));
  for (const int v : tempi) {
    Kette woertlich(v);
    Kette sprunghaft(v);
    ASSERT_EQ(bilderSprunghaft(sprunghaft, zufall), bilderWoertlich(woertlich)) << "speed " << v;
    ASSERT_EQ(woertlich.fehler(), "");
    ASSERT_EQ(sprunghaft.fehler(), "");
  }
}

TEST(Schrittbeweis, EverySpeedUpToAMillion) {
  std::mt19937_64 zufall(1);
  for (int v = 1; v <= kMillion; ++v) {
    Kette kette(v);
    const std::int64_t bilder = bilderSprunghaft(kette, zufall);
    ASSERT_EQ(kette.fehler(), "");
    ASSERT_TRUE(bilder == v + 1 || bilder == v + 2) << "speed " << v << ": " << bilder << " frames";
  }
}

TEST(Schrittbeweis, RandomSpeedsUpToTheLargestInt) {
  std::mt19937_64 zufall(2);
  std::uniform_int_distribution<int> tempo(1, 2'147'483'647);
  std::vector<int> tempi{2'147'483'647, 2'147'483'646, 1 << 30};
  while (tempi.size() < kZufallsTempi) tempi.push_back(tempo(zufall));
  for (const int v : tempi) {
    Kette kette(v);
    const std::int64_t bilder = bilderSprunghaft(kette, zufall);
    ASSERT_GT(bilder, 0);
    ASSERT_EQ(kette.fehler(), "");
  }
}

}  // namespace
}  // namespace zw
