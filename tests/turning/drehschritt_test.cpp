// The animated step and the disk click: frame counts, offsets, positions,
// pacing, the hit test, nesting and a failing frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "fake_fenster.h"
#include "turning/drehwerk.h"

namespace zw {
namespace {

using namespace std::chrono_literals;
using test::Aufbau;
using test::FakeFenster;

constexpr double kZeile = std::numbers::pi / 14;  // one row, for offsets checked to 1e-15

// One state, window and turning layer for the whole test; the table tests
// (suite SchrittTabelle) take a fresh one per row.
struct Schritt : ::testing::Test, Aufbau {};

// Frames in all, the frame at rest included. 1..10 are the program's table.
// 11..20 were worked out apart from this code, by replaying the rounding rules
// (pi and pi/14 and s rounded to 64 significant bits, each next offset rounded
// to 64 bits and then to 53) in exact rational arithmetic.
struct Zaehlung {
  int tempo;
  int bilder;
};
constexpr Zaehlung kZaehlungen[] = {
    {-5, 1},  {0, 1},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 7},   {6, 7},   {7, 8},   {8, 10},  {9, 11},
    {10, 12}, {11, 13}, {12, 14}, {13, 15}, {14, 16}, {15, 16}, {16, 18}, {17, 19}, {18, 20}, {19, 21}, {20, 22},
};

TEST(SchrittTabelle, FrameCountsOfTheTableInBothDirections) {
  for (const Richtung richtung : {Richtung::aufwaerts, Richtung::abwaerts}) {
    for (const auto& [tempo, bilder] : kZaehlungen) {
      SCOPED_TRACE("speed " + std::to_string(tempo) + (richtung == Richtung::aufwaerts ? " up" : " down"));
      Aufbau a;
      auto& [z, f, d] = a;
      d.drehschritt(7, richtung, tempo);

      ASSERT_EQ(static_cast<int>(f.bilder.size()), bilder);
      EXPECT_EQ(static_cast<int>(f.haltezeiten.size()), bilder - 1);  // no messages after the frame at rest

      // Loop frames show 0, s, 2s, ... with the direction's sign, never past a row.
      const double s = tempo >= 1 ? kZeile / tempo : 0;
      const double vorzeichen = richtung == Richtung::aufwaerts ? -1 : 1;
      const auto winkel = f.winkelVon(7);
      for (int i = 0; i + 1 < bilder; ++i) {
        EXPECT_NEAR(winkel[static_cast<std::size_t>(i)], vorzeichen * i * s, 1e-15) << "frame " << i;
        EXPECT_LE(std::abs(winkel[static_cast<std::size_t>(i)]), kZeile + 1e-15);
        EXPECT_EQ(f.bilder[static_cast<std::size_t>(i)].stellung[7], 0);
      }
      EXPECT_EQ(winkel.back(), 0.0);
      EXPECT_EQ(f.bilder.back().stellung[7], richtung == Richtung::aufwaerts ? 1 : 25);
      EXPECT_EQ(z.drehwinkel[7], 0.0);
      for (const auto& bild : f.bilder) EXPECT_EQ(bild.drehwinkel[6], 0.0);  // only the stepped column moves
    }
  }
}

TEST(SchrittTabelle, SpeedsSixAndSevenStopShortOfAFullRow) {
  // Their last loop frame lies at 5s and 6s: the next multiple would pass pi/14
  // in the 64-bit arithmetic, though 6s and 7s are pi/14 in exact terms.
  for (const int tempo : {6, 7}) {
    Aufbau a;
    a.drehwerk.drehschritt(0, Richtung::aufwaerts, tempo);
    const auto winkel = a.fenster.winkelVon(0);
    ASSERT_EQ(static_cast<int>(winkel.size()), tempo + 1);
    EXPECT_NEAR(winkel[winkel.size() - 2], -(tempo - 1) * kZeile / tempo, 1e-15);
  }
}

struct Stellungsfall {
  std::int32_t vorher;
  Richtung richtung;
  std::int32_t nachher;
};

TEST_F(Schritt, PositionWrapsAndTheReadingRowShowsTheNeighbourLetter) {
  constexpr Stellungsfall faelle[] = {
      {0, Richtung::aufwaerts, 1},
      {25, Richtung::aufwaerts, 0},
      {0, Richtung::abwaerts, 25},
      {13, Richtung::abwaerts, 12},
  };
  const std::string_view alphabetB = scheibenAlphabete()[0];
  for (const auto& fall : faelle) {
    zustand.stellung[0] = fall.vorher;
    drehwerk.drehschritt(0, fall.richtung, 1);
    EXPECT_EQ(zustand.stellung[0], fall.nachher);
    EXPECT_EQ(zustand.drehwinkel[0], 0.0);
    EXPECT_EQ(zustand.eingang[0], alphabetB[static_cast<std::size_t>(fall.nachher)]);
  }
}

TEST(SchrittTakt, EveryAnimationFrameIsHeldButNotTheFrameAtRest) {
  Aufbau a(5ms);
  auto& [z, f, d] = a;
  d.drehschritt(3, Richtung::aufwaerts, 2);
  ASSERT_EQ(f.bilder.size(), 4u);
  ASSERT_EQ(f.haltezeiten.size(), 3u);
  for (const auto h : f.haltezeiten) EXPECT_EQ(h, 5ms);

  f.haltezeiten.clear();
  d.drehschritt(3, Richtung::aufwaerts, 0);
  EXPECT_TRUE(f.haltezeiten.empty());
}

// Built by hand, as it is the turning layer's own default that counts here.
TEST(SchrittTakt, DefaultHoldIsASixtiethOfASecond) {
  Zustand z;
  FakeFenster f{z};
  Drehwerk d{f, z};
  d.drehschritt(0, Richtung::abwaerts, 1);
  ASSERT_EQ(f.haltezeiten.size(), 2u);
  EXPECT_GE(f.haltezeiten[0], std::chrono::duration<double>(1.0 / 60));
  EXPECT_LT(f.haltezeiten[0], std::chrono::duration<double>(1.0 / 59));
}

// --- The click, in the window's paint box ---------------------------------------

struct Klickfall {
  int x;
  int y;
  std::optional<int> spalte;
  std::int32_t stellungDanach;  // of that column
};

TEST(SchrittTabelle, ClickHitsTheColumnAndTheHalfDecidesTheDirection) {
  using namespace layout;
  const Klickfall faelle[] = {
      {10, kOben, std::nullopt, 0},
      {kRand, kOben, std::nullopt, 0},  // column 0's left edge line
      {kRand + 1, kOben, 0, 1},
      {spalteLinks(1) - 1, kOben, 0, 1},
      {spalteLinks(1), kOben, 1, 1},
      {kRechts - 1, kOben, 24, 1},
      {kRechts, kOben, std::nullopt, 0},
      {spalteMitte(4), kAchse, 4, 1},
      {spalteMitte(4), kAchse + 1, 4, 25},
      {spalteMitte(3), 5, 3, 1},
      {spalteMitte(3), kMalHoehe - 1, 3, 25},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE("x " + std::to_string(fall.x) + " y " + std::to_string(fall.y));
    Aufbau a;
    auto& [z, f, d] = a;
    a.klick(fall.x, fall.y);
    EXPECT_EQ(Drehwerk::zeigerUeberScheibe(fall.x, kMalBreite), fall.spalte.has_value());
    if (!fall.spalte) {
      EXPECT_TRUE(f.bilder.empty());
      EXPECT_EQ(z.stellung, decltype(z.stellung){});
      continue;
    }
    for (int k = 0; k < kScheiben; ++k) {
      EXPECT_EQ(z.stellung[static_cast<std::size_t>(k)], k == *fall.spalte ? fall.stellungDanach : 0) << k;
    }
  }
}

TEST(SchrittTabelle, ClickShowsAtLeastFiveFramesOfMotionAndNoUpperLimit) {
  // speed field -> frames of motion (loop frames)
  const std::pair<int, int> faelle[] = {{-3, 5}, {0, 5}, {1, 5}, {3, 5}, {4, 5}, {6, 6}, {10, 11}, {15, 15}, {20, 21}};
  for (const auto& [feld, bewegung] : faelle) {
    Aufbau a;
    a.fenster.tempo = feld;
    a.klick(layout::spalteMitte(1), layout::kOben);
    EXPECT_EQ(static_cast<int>(a.fenster.bilder.size()), bewegung + 1) << "speed field " << feld;
  }
}

TEST_F(Schritt, ClickDuringAStepOfTheSameDiskTurnsItTwiceAndTheFirstStepResumes) {
  // Speed field 0: both clicks step at speed 4.
  fenster.beiBild(2, [&] { klick(layout::spalteMitte(1), layout::kOben); });
  klick(layout::spalteMitte(1), layout::kOben);

  const double s = kZeile / 4;
  const double erwartet[] = {0,      -s, /* nested */ 0,       -s,     -2 * s, -3 * s,
                             -4 * s, 0,  /* resumed */ -2 * s, -3 * s, -4 * s, 0};
  const auto winkel = fenster.winkelVon(1);
  ASSERT_EQ(winkel.size(), std::size(erwartet));
  for (std::size_t i = 0; i < winkel.size(); ++i) EXPECT_NEAR(winkel[i], erwartet[i], 1e-15) << "frame " << i;
  EXPECT_EQ(zustand.stellung[1], 2);
  EXPECT_EQ(zustand.drehwinkel[1], 0.0);
}

TEST_F(Schritt, NestedTurnsOfOtherDisksAndTheWholeCylinderAllTakeEffect) {
  fenster.beiBild(1, [&] { klick(layout::spalteMitte(9), layout::kUnten); });
  fenster.beiBild(3, [&] { drehwerk.walzeDrehen(Richtung::aufwaerts); });
  drehwerk.drehschritt(2, Richtung::aufwaerts, 3);
  EXPECT_EQ(zustand.stellung[2], 2);  // its own step plus the whole cylinder
  EXPECT_EQ(zustand.stellung[9], 0);  // down one, then up one
  EXPECT_EQ(zustand.stellung[0], 1);
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
}

TEST_F(Schritt, AFailingFrameEndsTheClickStepWithTheDiskAtRest) {
  zustand.stellung[0] = 5;
  fenster.beiBild(2, [&] { fenster.felder[Feld::verschiebungskode] = "x"; });
  try {
    klick(layout::spalteMitte(0), layout::kOben);
    FAIL() << "the frame after the shift code broke must throw";
  } catch (const KonvertierungsFehler& e) {
    EXPECT_EQ(e.text(), "x");
  }
  EXPECT_EQ(fenster.bilder.size(), 2u);
  EXPECT_EQ(zustand.drehwinkel[0], 0.0);  // it stood at -2s when the third frame failed
  EXPECT_EQ(zustand.stellung[0], 5);
}

TEST_F(Schritt, AFailingFrameOfARunStepKeepsOnlyWhatChangedBeforeIt) {
  // Speed 1 draws at 0, at +pi/14 and at rest. Broken after the first frame:
  // the second fails before the position changes.
  fenster.beiBild(1, [&] { fenster.felder[Feld::verschiebungskode] = ""; });
  EXPECT_THROW(drehwerk.drehschritt(4, Richtung::abwaerts, 1), KonvertierungsFehler);
  EXPECT_EQ(fenster.bilder.size(), 1u);
  EXPECT_EQ(zustand.stellung[4], 0);
  EXPECT_EQ(zustand.drehwinkel[4], 0.0);

  // Broken after the second frame of the next step: the frame at rest fails,
  // after the position has changed.
  fenster.felder[Feld::verschiebungskode] = "3";
  fenster.beiBild(3, [&] { fenster.felder[Feld::verschiebungskode] = " "; });
  EXPECT_THROW(drehwerk.drehschritt(4, Richtung::abwaerts, 1), KonvertierungsFehler);
  EXPECT_EQ(fenster.bilder.size(), 3u);
  EXPECT_EQ(zustand.stellung[4], 25);
  EXPECT_EQ(zustand.drehwinkel[4], 0.0);
}

// --- Closing the window -----------------------------------------------------------

// Once the window is closing, a step takes its letter after the frame it
// shows, however slow it was set: a speed typed far past 10 would otherwise
// hold the window for hours.
TEST(SchrittTabelle, ClosingEndsAStepAfterItsFrameAtAnySpeed) {
  for (const int tempo : {1, 10, 1'000'000}) {
    SCOPED_TRACE("speed " + std::to_string(tempo));
    Aufbau a;
    auto& [z, f, d] = a;
    f.beiBild(1, [&] { f.schliessen = true; });
    d.drehschritt(5, Richtung::abwaerts, tempo);
    ASSERT_EQ(f.bilder.size(), 2u);  // the frame during which the request came, then the frame at rest
    EXPECT_EQ(f.bilder.back().drehwinkel[5], 0.0);
    EXPECT_EQ(z.stellung[5], 25);
    EXPECT_EQ(z.drehwinkel[5], 0.0);
  }
}

TEST_F(Schritt, ClosingDuringNestedStepsEndsEveryOneAfterItsFrame) {
  fenster.tempo = 10;
  fenster.beiBild(2, [&] { klick(layout::spalteMitte(1), layout::kOben); });
  fenster.beiBild(4, [&] { klick(layout::spalteMitte(2), layout::kUnten); });
  fenster.beiBild(6, [&] { fenster.schliessen = true; });
  klick(layout::spalteMitte(0), layout::kOben);
  // Six frames up to the request, then one at rest for each of the three steps.
  EXPECT_EQ(fenster.bilder.size(), 6u + 3u);
  EXPECT_EQ(zustand.stellung[0], 1);
  EXPECT_EQ(zustand.stellung[1], 1);
  EXPECT_EQ(zustand.stellung[2], 25);
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
}

}  // namespace
}  // namespace zw
