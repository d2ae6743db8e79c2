// The step arithmetic on any CPU: the bound, step widths and next offsets at
// the roundings that decide them, and a digest of whole steps. The expected
// values come from exact rational arithmetic worked apart from this code, and
// the digest from the x87 computation, which checks it again wherever it runs.
// On x86 the animated step is also compared with the x87 frame by frame; the
// full proof is tests/turning/schrittbeweis_test.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fake_fenster.h"
#include "turning/drehwerk.h"
#include "turning/schrittrechnung.h"
#include "x87_referenz.h"

namespace zw {
namespace {

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(Schrittrechnung, BoundAndStepWidthsAreRoundedTo64Bits) {
  struct Fall {
    int tempo;
    Erweitert schritt;
  };
  constexpr Fall faelle[] = {
      {1, {0xE5C8'F9DD'DD0A'0286, -66}},  // pi/14 = 0.2243994752564138027547...
      {3, {0x9930'A693'E8B1'5704, -67}},         {7, {0x834E'45A3'59BC'93BA, -68}},
      {1'000'000, {0xF0F2'7544'9672'34F2, -86}}, {2'147'483'647, {0xE5C8'F9DF'A89B'F645, -97}},
  };
  static_assert(kSchrittGrenze == faelle[0].schritt);
  for (const auto& [tempo, schritt] : faelle) {
    EXPECT_EQ(geteilt(kSchrittGrenze, tempo), schritt) << "speed " << tempo;
  }
}

struct Summenfall {
  const char* name;
  double betrag;
  Erweitert schritt;
  double summe;
};

// Where rounding to 53 bits directly would differ, the comment says so.
constexpr Summenfall kSummen[] = {
    {"from 0, a tie at 53 bits down to even", 0, {0x8000'0000'0000'0400, -63}, 1},
    {"from 0, a tie at 53 bits up to even", 0, {0x8000'0000'0000'0C00, -63}, 0x1.0000000000002p0},
    {"from 0, rounding up reaches a power of two", 0, {0xFFFF'FFFF'FFFF'FC00, -64}, 1},
    {"64 bits make a tie that 53 bits send to even (directly: up)", 1, {0x8008'0000'0000'0000, -116}, 1},
    {"a tie at 64 bits goes to even first (directly: up)", 1, {0x8010'0000'0000'0000, -116}, 1},
    {"just above that tie rounds up twice", 1, {0x8010'0000'0001'0000, -116}, 0x1.0000000000001p0},
    {"carried into the next binade, a tie there to even (directly: up)",
     0x1.fffffffffffffp-1,
     {0x8008'0000'0000'0000, -115},
     1},
    {"carried into the next binade, a tie at 64 bits makes one at 53 (directly: down)",
     0x1.fffffffffffffp-1,
     {0xFFF8'0000'0000'0000, -115},
     0x1.0000000000002p0},
    {"rounding up at 64 bits runs over into a power of two", 0x1.8p-65, {0xFFFF'FFFF'FFFF'FFFF, -64}, 1},
    {"a step far below the offset's last bit leaves it", 1, {0x8000'0000'0000'0000, -263}, 1},
    {"an offset smaller than the step still counts", 0x1p-60, {0x8000'0000'0000'0400, -63}, 0x1.0000000000001p0},
    {"a subnormal offset", 0x1p-1074, {0x8000'0000'0000'0000, -1085}, 0x1.0000000000001p-1022},
};

TEST(Schrittrechnung, NextOffsetIsTheSumRoundedTo64BitsThenTo53) {
  for (const auto& fall : kSummen) {
    EXPECT_EQ(bits(weiter(fall.betrag, fall.schritt)), bits(fall.summe))
        << fall.name << ": " << std::hexfloat << weiter(fall.betrag, fall.schritt) << " instead of " << fall.summe;
  }
}

TEST(Schrittrechnung, TheBoundTestComparesExactly) {
  // The bound lies between two doubles: 0x1.cb91f3bbba140p-3 is the nearer one, below it.
  const struct {
    double wert;
    bool innerhalb;
  } faelle[] = {
      {0, true},
      {-1, true},
      {0x1p-3, true},
      {0x1.cb91f3bbba13fp-3, true},
      {0x1.cb91f3bbba140p-3, true},
      {0x1.cb91f3bbba141p-3, false},
      {0x1p-2, false},
      {std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& [wert, innerhalb] : faelle) {
    EXPECT_EQ(nichtUeber(wert, kSchrittGrenze), innerhalb) << std::hexfloat << wert;
  }
  // Equal to the bound, and one bit above.
  EXPECT_TRUE(nichtUeber(1, {0x8000'0000'0000'0000, -63}));
  EXPECT_FALSE(nichtUeber(0x1.0000000000001p0, {0x8000'0000'0000'0000, -63}));
}

// FNV-1a over the frame count and every offset of the steps of speed 1 to
// kDigestBis, downwards.
constexpr int kDigestBis = 3000;
constexpr std::uint64_t kDigest = 0xB2DE'7DF4'CB72'3E96;

void mische(std::uint64_t& digest, std::uint64_t wert) {
  for (int i = 0; i < 8; ++i) {
    digest = (digest ^ ((wert >> (8 * i)) & 0xFF)) * 0x100'0000'01B3;
  }
}

template <class Naechster, class Innerhalb>
std::uint64_t digestDerSchritte(Naechster naechster, Innerhalb innerhalb) {
  std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
  for (int v = 1; v <= kDigestBis; ++v) {
    std::uint64_t bilder = 2;
    double d = 0;
    for (;;) {
      mische(digest, bits(d));
      const double n = naechster(d, v);
      if (!innerhalb(n)) break;
      d = n;
      ++bilder;
    }
    mische(digest, bilder);
  }
  return digest;
}

TEST(Schrittrechnung, WholeStepsGiveTheX87sDigest) {
  const std::uint64_t unser = digestDerSchritte([](double d, int v) { return weiter(d, geteilt(kSchrittGrenze, v)); },
                                                [](double d) { return nichtUeber(d, kSchrittGrenze); });
  EXPECT_EQ(unser, kDigest) << std::hex << unser;
#ifdef ZW_X87_REFERENZ
  const std::uint64_t x87 = digestDerSchritte(
      [](double d, int v) { return test::x87::naechster(d, test::x87::schritt(v), Richtung::abwaerts); },
      [](double d) { return test::x87::innerhalb(d, Richtung::abwaerts); });
  EXPECT_EQ(x87, kDigest) << std::hex << x87;
#endif
}

#ifdef ZW_X87_REFERENZ
TEST(Schrittrechnung, TheAnimatedStepShowsTheX87sOffsetsInBothDirections) {
  for (const Richtung richtung : {Richtung::aufwaerts, Richtung::abwaerts}) {
    for (int v = 1; v <= 120; ++v) {
      SCOPED_TRACE("speed " + std::to_string(v) + (richtung == Richtung::aufwaerts ? " up" : " down"));
      test::Aufbau a;
      a.drehwerk.drehschritt(2, richtung, v);
      const auto winkel = a.fenster.winkelVon(2);

      std::vector<double> erwartet;
      const long double schritt = test::x87::schritt(v);
      for (double w = 0;;) {
        erwartet.push_back(w);
        const double n = test::x87::naechster(w, schritt, richtung);
        if (!test::x87::innerhalb(n, richtung)) break;
        w = n;
      }
      erwartet.push_back(0);  // the frame at rest
      ASSERT_EQ(winkel.size(), erwartet.size());
      for (std::size_t i = 0; i < winkel.size(); ++i) ASSERT_EQ(bits(winkel[i]), bits(erwartet[i])) << "frame " << i;
    }
  }
}
#endif

}  // namespace
}  // namespace zw
