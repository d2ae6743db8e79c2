// The whole-cylinder turns and the disk order buttons.
#include <gtest/gtest.h>

#include <string>

#include "fake_fenster.h"
#include "tests/zufallsstand.h"
#include "turning/drehwerk.h"

namespace zw {
namespace {

using test::Aufbau;

// One state, window and turning layer for the whole test; the table tests
// (suite KnoepfeTabelle) take a fresh one per row.
struct Knoepfe : ::testing::Test, Aufbau {};

TEST(KnoepfeTabelle, WholeCylinderTurnsEveryDiskByOneLetter) {
  struct Fall {
    Richtung richtung;
    std::int32_t stellung;
    const char* eingang;
  };
  const Fall faelle[] = {
      {Richtung::aufwaerts, 1, "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {Richtung::abwaerts, 25, "NBLSGTWXRCJOEFMYVHQKPYZDI"},
  };
  for (const auto& fall : faelle) {
    Aufbau a;
    auto& [z, f, d] = a;
    f.felder[Feld::klartext] = "KLAR";
    d.walzeDrehen(fall.richtung);
    for (const auto s : z.stellung) EXPECT_EQ(s, fall.stellung);
    EXPECT_EQ(z.eingang, fall.eingang);
    ASSERT_EQ(f.bilder.size(), 1u);
    EXPECT_FALSE(f.bilder[0].bereit);  // held down for the turn, no message let through
    EXPECT_TRUE(f.haltezeiten.empty());
    EXPECT_TRUE(z.bereit);
    EXPECT_EQ(f.felder[Feld::klartext], "KLAR");
    EXPECT_EQ(f.felder.count(Feld::geheimtext), 0u);
  }
}

TEST_F(Knoepfe, WholeCylinderTurnWhileNotReadyOnlyRaisesTheFlag) {
  zustand.bereit = false;
  drehwerk.walzeDrehen(Richtung::aufwaerts);
  EXPECT_TRUE(zustand.bereit);
  EXPECT_TRUE(fenster.bilder.empty());
  EXPECT_EQ(zustand.stellung, decltype(zustand.stellung){});
}

TEST_F(Knoepfe, WholeCylinderTurnWithABrokenShiftCodeKeepsTheTurnAndIsReadyAgain) {
  fenster.felder[Feld::verschiebungskode] = "3 ";
  EXPECT_THROW(drehwerk.walzeDrehen(Richtung::abwaerts), KonvertierungsFehler);
  for (const auto s : zustand.stellung) EXPECT_EQ(s, 25);
  EXPECT_TRUE(zustand.bereit);
}

TEST_F(Knoepfe, ShufflesFollowTheSameSequenceFromEveryStart) {
  zustand.stellung[3] = 7;
  const char* folge[] = {"YLKGCTNIMHPXEZOQVFBDJRWUS", "LBSZVGCMIOPYTRWFDXEJHNUKQ", "QJNHYWMPVGOXZBKRELTCDSFUI"};
  for (std::size_t i = 0; i < std::size(folge); ++i) {
    drehwerk.mischen();
    EXPECT_EQ(fenster.felder[Feld::reihenfolge], folge[i]);
    EXPECT_EQ(fenster.bilder.size(), i + 1);
  }
  // The frame read the new order; positions stay.
  EXPECT_EQ(zustand.stellung[3], 7);
  EXPECT_EQ(zustand.eingang[0], 'A');  // disk Y at position 0
  EXPECT_EQ(zustand.eingang[3], scheibenAlphabete()[static_cast<std::size_t>(scheibenNummer('H'))][7]);
}

TEST(KnoepfeTabelle, ShuffleRepairsAnUnusableOrderFirstAndKeepsRepeatedLetters) {
  struct Fall {
    const char* vorher;
    const char* nachher;
  };
  const Fall faelle[] = {
      {"BCDEFGHIJKLMNOPQRSTUVWXY", "YLKGCTNIMHPXEZOQVFBDJRWUS"},   // 24 letters
      {"ACDEFGHIJKLMNOPQRSTUVWXYZ", "YLKGCTNIMHPXEZOQVFBDJRWUS"},  // A names no disk
      {"", "YLKGCTNIMHPXEZOQVFBDJRWUS"},
      {"BBBBBBBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBBBBBBB"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.vorher);
    Aufbau a;
    auto& [z, f, d] = a;
    f.felder[Feld::reihenfolge] = fall.vorher;
    d.mischen();
    EXPECT_EQ(f.felder[Feld::reihenfolge], fall.nachher);
    EXPECT_TRUE(test::nachZuegen(z.zufall, 200));
  }
}

TEST(KnoepfeTabelle, ApplyRepairsAnUnusableOrderAndDraws) {
  struct Fall {
    const char* vorher;
    const char* nachher;
  };
  const Fall faelle[] = {
      {"ZYXWVUTSRQPONMLKJIHGFEDCB", "ZYXWVUTSRQPONMLKJIHGFEDCB"},
      {"BCDEFGHIJKLMNOPQRSTUVWXYA", "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"BCD", "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.vorher);
    Aufbau a;
    auto& [z, f, d] = a;
    z.stellung.fill(1);
    f.felder[Feld::reihenfolge] = fall.vorher;
    d.uebernehmen();
    EXPECT_EQ(f.felder[Feld::reihenfolge], fall.nachher);
    EXPECT_EQ(f.bilder.size(), 1u);
    EXPECT_EQ(z.eingang, fall.nachher);  // at position 1 every disk shows its own letter
    EXPECT_TRUE(test::nachZuegen(z.zufall, 0));
  }
}

TEST_F(Knoepfe, ShuffleWithABrokenShiftCodeStillLeavesTheNewOrder) {
  fenster.felder[Feld::verschiebungskode] = "";
  EXPECT_THROW(drehwerk.mischen(), KonvertierungsFehler);
  EXPECT_EQ(fenster.felder[Feld::reihenfolge], "YLKGCTNIMHPXEZOQVFBDJRWUS");
}

}  // namespace
}  // namespace zw
