// The encoding and decoding runs: results, cleaning of the message, the sign of
// the shift code, aborts, nested clicks and shuffles, and failing frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_fenster.h"
#include "turning/drehwerk.h"

namespace zw {
namespace {

using Beschriftungen = std::vector<std::string>;

// The start state: all positions 0, default order, shift code "3", the first
// paint done, speed 0.
struct Gestartet : test::Aufbau {
  Gestartet() {
    fenster.bildZeigen();
    fenster.bilder.clear();
  }
};

// One started set for the whole test; the table tests (suite LaufTabelle)
// take a fresh one per row.
struct Lauf : ::testing::Test, Gestartet {};

// Index of a letter on the disk that stands in column k by default.
std::int32_t indexAufScheibe(int k, char buchstabe) {
  return static_cast<std::int32_t>(scheibenAlphabete()[static_cast<std::size_t>(k)].find(buchstabe));
}

TEST_F(Lauf, EncodesMathematikInTheGivenSteps) {
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  drehwerk.lauf(Betrieb::kodieren);

  EXPECT_EQ(fenster.felder[Feld::geheimtext], "QELMVAJAZB");
  const std::int32_t schritte[] = {12, 0, 22, 9, 20, 23, 0, 23, 7, 1};
  for (int k = 0; k < kScheiben; ++k) {
    EXPECT_EQ(zustand.stellung[static_cast<std::size_t>(k)], k < 10 ? schritte[k] : 0) << "column " << k;
  }
  EXPECT_EQ(fenster.bilder.size(), 117u + 1u);  // one frame per step at speed 0, one at the end
  EXPECT_TRUE(fenster.haltezeiten.empty());     // speed 0 lets no message through
  EXPECT_EQ(fenster.felder[Feld::verschiebungskode], "3");
  EXPECT_EQ(fenster.beschriftungen[Betrieb::kodieren], (Beschriftungen{"Abbruch", "Nachricht kodieren"}));
  EXPECT_TRUE(fenster.beschriftungen[Betrieb::dekodieren].empty());
  EXPECT_TRUE(zustand.bereit);
  EXPECT_FALSE(fenster.bilder.front().bereit);
  EXPECT_FALSE(fenster.bilder.back().bereit);  // the closing frame comes before bereit returns
}

TEST_F(Lauf, DecodesBackWithThreeStepsEachAndTurnsTheShiftCodeNegative) {
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  drehwerk.lauf(Betrieb::kodieren);
  const auto nachKodieren = zustand.stellung;
  fenster.felder[Feld::klartext] = "";
  fenster.bilder.clear();

  drehwerk.lauf(Betrieb::dekodieren);
  EXPECT_EQ(fenster.felder[Feld::verschiebungskode], "-3");
  EXPECT_EQ(fenster.felder[Feld::klartext], "MATHEMATIK");
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(zustand.stellung[k], (nachKodieren[k] + 3) % 26) << k;
  EXPECT_EQ(fenster.bilder.size(), 30u + 1u);
  EXPECT_EQ(fenster.beschriftungen[Betrieb::dekodieren], (Beschriftungen{"Abbruch", "Nachricht dekodieren"}));

  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_EQ(fenster.felder[Feld::verschiebungskode], "3");
  EXPECT_EQ(fenster.felder[Feld::geheimtext], "QELMVAJAZB");
}

TEST_F(Lauf, WhileRunningTheFlagIsDownAndTheCaptionReadsAbbruch) {
  fenster.tempo = 1;
  fenster.felder[Feld::klartext] = "M";
  bool bereitImLauf = true;
  std::string beschriftungImLauf;
  fenster.beiBild(1, [&] {
    bereitImLauf = zustand.bereit;
    beschriftungImLauf = fenster.beschriftungen[Betrieb::kodieren].back();
  });
  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_FALSE(bereitImLauf);
  EXPECT_EQ(beschriftungImLauf, "Abbruch");
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(zustand.eingang[0], 'M');
}

struct Reinigung {
  const char* eingabe;
  const char* nachricht;
};

TEST(LaufTabelle, MessageIsCleanedToAtMost25LettersAndWrittenBack) {
  const Reinigung faelle[] = {
      {"MATHE MATIK 2", "MATHEMATIK"},
      {"\xC3\x84RGER", "RGER"},  // Ä falls away whole
      {"A.B-C", "ABC"},
      {"THEQUICKBROWNFOXJUMPSOVER", "THEQUICKBROWNFOXJUMPSOVER"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABC", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    Gestartet a;
    auto& [z, f, d] = a;
    f.felder[Feld::klartext] = fall.eingabe;
    d.lauf(Betrieb::kodieren);
    const std::string nachricht = fall.nachricht;
    EXPECT_EQ(f.felder[Feld::klartext], nachricht);
    EXPECT_EQ(z.eingang.substr(0, nachricht.size()), nachricht);
    EXPECT_EQ(f.felder[Feld::geheimtext], z.ausgang.substr(0, nachricht.size()));
    for (std::size_t k = 0; k < nachricht.size(); ++k) {
      EXPECT_EQ(z.stellung[k], indexAufScheibe(static_cast<int>(k), nachricht[k])) << "column " << k;
    }
    for (std::size_t k = nachricht.size(); k < kScheiben; ++k) EXPECT_EQ(z.stellung[k], 0) << "column " << k;
  }
}

TEST(LaufTabelle, EmptyOrLetterlessMessageMovesNothingAndEmptiesTheOutput) {
  for (const Betrieb betrieb : {Betrieb::kodieren, Betrieb::dekodieren}) {
    for (const char* eingabe : {"", "123", "\xC3\xA4\xC3\xB6 !"}) {
      SCOPED_TRACE(eingabe);
      Gestartet a;
      auto& [z, f, d] = a;
      const Feld ein = betrieb == Betrieb::kodieren ? Feld::klartext : Feld::geheimtext;
      const Feld aus = betrieb == Betrieb::kodieren ? Feld::geheimtext : Feld::klartext;
      f.felder[ein] = eingabe;
      f.felder[aus] = "ALT";
      d.lauf(betrieb);
      EXPECT_EQ(f.felder[ein], eingabe);
      EXPECT_EQ(f.felder[aus], "");
      EXPECT_EQ(f.bilder.size(), 1u);
      EXPECT_TRUE(f.bilder[0].bereit);
      EXPECT_EQ(z.stellung, decltype(z.stellung){});
      EXPECT_TRUE(z.bereit);
      EXPECT_EQ(f.beschriftungen[betrieb].back(),
                betrieb == Betrieb::kodieren ? "Nachricht kodieren" : "Nachricht dekodieren");
      // Decoding turns the positive code negative all the same.
      EXPECT_EQ(f.felder[Feld::verschiebungskode], betrieb == Betrieb::kodieren ? "3" : "-3");
    }
  }
}

struct Vorzeichen {
  Betrieb betrieb;
  const char* vorher;
  const char* nachher;
};

TEST_F(Lauf, ShiftCodeIsRewrittenOnlyWhenItsSignIsTheWrongOne) {
  const Vorzeichen faelle[] = {
      {Betrieb::kodieren, "3", "3"},
      {Betrieb::kodieren, " 3", " 3"},  // kept as typed
      {Betrieb::kodieren, "-3", "3"},
      {Betrieb::kodieren, "$FFFFFFFD", "3"},
      {Betrieb::kodieren, "0", "0"},
      {Betrieb::kodieren, "-2147483648", "-2147483648"},  // its negation wraps to itself
      {Betrieb::dekodieren, "3", "-3"},
      {Betrieb::dekodieren, "$1D", "-29"},
      {Betrieb::dekodieren, "-3", "-3"},
      {Betrieb::dekodieren, "+0", "+0"},
      {Betrieb::dekodieren, "2147483647", "-2147483647"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.vorher);
    fenster.felder[Feld::verschiebungskode] = fall.vorher;
    drehwerk.lauf(fall.betrieb);
    EXPECT_EQ(fenster.felder[Feld::verschiebungskode], fall.nachher);
  }
}

TEST_F(Lauf, ATwentyFiveLetterMessageUsesEveryDisk) {
  const std::string nachricht = "ZYXWVUTSRQPONMLKJIHGFEDCB";
  fenster.felder[Feld::geheimtext] = nachricht;
  drehwerk.lauf(Betrieb::dekodieren);
  EXPECT_EQ(zustand.eingang, nachricht);
  EXPECT_EQ(fenster.felder[Feld::klartext], zustand.ausgang);
  EXPECT_EQ(fenster.felder[Feld::klartext].size(), 25u);
  for (int k = 0; k < kScheiben; ++k) {
    EXPECT_EQ(zustand.stellung[static_cast<std::size_t>(k)],
              indexAufScheibe(k, nachricht[static_cast<std::size_t>(k)]));
  }
}

TEST(LaufOhneBild, ARunBeforeAnyFrameStepsUntilAFrameShowsTheLetter) {
  // The window paints before any button can be pressed; should a run come
  // first all the same, the empty entry row counts as not matching.
  test::Aufbau a;
  auto& [z, f, d] = a;
  f.felder[Feld::klartext] = "B";
  d.lauf(Betrieb::kodieren);
  EXPECT_EQ(z.stellung[0], 1);
  EXPECT_EQ(f.felder[Feld::geheimtext], "I");
}

// --- Aborts ---------------------------------------------------------------------

TEST(LaufTabelle, AnyOfTheFourButtonsAbortsAfterTheCurrentStep) {
  struct Abbruch {
    const char* name;
    void (*klick)(Drehwerk&);
  };
  const Abbruch faelle[] = {
      {"encode", [](Drehwerk& d) { d.lauf(Betrieb::kodieren); }},
      {"decode", [](Drehwerk& d) { d.lauf(Betrieb::dekodieren); }},
      {"forwards", [](Drehwerk& d) { d.walzeDrehen(Richtung::aufwaerts); }},
      {"backwards", [](Drehwerk& d) { d.walzeDrehen(Richtung::abwaerts); }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Gestartet a;
    auto& [z, f, d] = a;
    f.tempo = 10;
    f.felder[Feld::klartext] = "MATHEMATIK";
    f.beiBild(3, [&] { fall.klick(d); });
    d.lauf(Betrieb::kodieren);

    EXPECT_EQ(f.bilder.size(), 12u + 1u);  // the whole first step, then the closing frame
    EXPECT_EQ(z.stellung[0], 1);
    for (std::size_t k = 1; k < kScheiben; ++k) EXPECT_EQ(z.stellung[k], 0);  // no whole-cylinder turn
    EXPECT_EQ(f.felder[Feld::geheimtext], z.ausgang.substr(0, 10));
    EXPECT_EQ(f.beschriftungen[Betrieb::kodieren], (Beschriftungen{"Abbruch", "Nachricht kodieren"}));
    EXPECT_TRUE(f.beschriftungen[Betrieb::dekodieren].empty());
    EXPECT_TRUE(z.bereit);
    EXPECT_EQ(z.drehwinkel[0], 0.0);
  }
}

TEST_F(Lauf, ClosingEndsTheRunAsAnAbortWould) {
  fenster.tempo = 10;
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  // Twelve frames a step: frame 15 is the third of the second step.
  fenster.beiBild(15, [&] { fenster.schliessen = true; });
  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_EQ(fenster.bilder.size(), 15u + 1u + 1u);  // the step's frame at rest, the run's closing frame
  EXPECT_EQ(zustand.stellung[0], 2);
  EXPECT_EQ(fenster.felder[Feld::geheimtext], zustand.ausgang.substr(0, 10));
  EXPECT_EQ(fenster.beschriftungen[Betrieb::kodieren], (Beschriftungen{"Abbruch", "Nachricht kodieren"}));
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
}

// --- Nested clicks and shuffles ------------------------------------------------

TEST_F(Lauf, ADiskClickedAfterItsPositionWasDoneStaysAsTurned) {
  fenster.tempo = 1;
  fenster.felder[Feld::klartext] = "AM";  // column 0 needs no step, column 1 eleven
  ASSERT_EQ(indexAufScheibe(1, 'M'), 11);
  fenster.beiBild(1, [&] { klick(layout::spalteMitte(0), layout::kOben); });
  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_EQ(zustand.stellung[0], 1);
  EXPECT_EQ(zustand.stellung[1], 11);
  EXPECT_EQ(zustand.eingang.substr(0, 2), "BM");
  // Disk B at position 1 with shift 3 exits at I.
  EXPECT_EQ(fenster.felder[Feld::geheimtext], std::string("I") + zustand.ausgang[1]);
}

TEST(LaufTabelle, AClickOnTheDiskBeingTurnedCountsTowardsItsPosition) {
  // speed 1: three frames a run step; the click (speed field 1 floored to 4) six.
  const std::pair<int, std::size_t> faelle[] = {{layout::kOben, 10 * 3 + 6 + 1},
                                                {layout::kUnten, 12 * 3 + 6 + 1}};  // y -> frames
  for (const auto& [y, bilder] : faelle) {
    Gestartet a;
    auto& [z, f, d] = a;
    f.tempo = 1;
    f.felder[Feld::klartext] = "AM";
    f.beiBild(1, [&, y = y] { a.klick(layout::spalteMitte(1), y); });
    d.lauf(Betrieb::kodieren);
    EXPECT_EQ(z.stellung[1], 11) << "y " << y;
    EXPECT_EQ(f.bilder.size(), bilder) << "y " << y;
  }
}

TEST_F(Lauf, AShuffleDuringTheRunChangesTheDisksOfPositionsNotYetDone) {
  fenster.tempo = 1;
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  // Columns 0..4 take 12 + 0 + 22 + 9 + 20 = 63 steps of 3 frames; frame 190
  // is the first of column 5.
  fenster.beiBild(190, [&] { drehwerk.mischen(); });
  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_EQ(fenster.felder[Feld::reihenfolge], "YLKGCTNIMHPXEZOQVFBDJRWUS");
  const std::int32_t fertig[] = {12, 0, 22, 9, 20};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(zustand.stellung[k], fertig[k]) << k;
  EXPECT_EQ(zustand.eingang.substr(5, 5), "MATIK");
  EXPECT_EQ(fenster.felder[Feld::geheimtext], zustand.ausgang.substr(0, 10));
  EXPECT_TRUE(zustand.bereit);
}

TEST_F(Lauf, ARunStartedDuringAClickStepRunsToItsEndAndTheStepGoesOn) {
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  fenster.beiBild(2, [&] { drehwerk.lauf(Betrieb::kodieren); });
  klick(layout::spalteMitte(10), layout::kOben);  // at speed 4
  EXPECT_EQ(fenster.felder[Feld::geheimtext], "QELMVAJAZB");
  EXPECT_EQ(zustand.stellung[10], 1);
  EXPECT_EQ(zustand.stellung[0], 12);
  EXPECT_EQ(fenster.bilder.size(), 2u + 118u + 4u);
  EXPECT_TRUE(zustand.bereit);
}

// --- Failing frames ---------------------------------------------------------------

TEST_F(Lauf, ABrokenShiftCodeAtTheStartChangesNothing) {
  fenster.felder[Feld::verschiebungskode] = "x";
  fenster.felder[Feld::klartext] = "MATHE MATIK";
  fenster.felder[Feld::geheimtext] = "ALT";
  EXPECT_THROW(drehwerk.lauf(Betrieb::kodieren), KonvertierungsFehler);
  EXPECT_TRUE(fenster.bilder.empty());
  EXPECT_TRUE(fenster.beschriftungen.empty());
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(fenster.felder[Feld::klartext], "MATHE MATIK");
  EXPECT_EQ(fenster.felder[Feld::geheimtext], "ALT");
  EXPECT_EQ(fenster.felder[Feld::verschiebungskode], "x");
}

TEST_F(Lauf, AShiftCodeBrokenMidRunEndsItWithoutLeavingTheWindowStuck) {
  fenster.tempo = 1;
  fenster.felder[Feld::klartext] = "MATHEMATIK";
  fenster.felder[Feld::geheimtext] = "ALT";
  // Frame 4 is the first of the second step; its next frame, at -pi/14, fails.
  // assign, not = "x": GCC 12 warns falsely about the latter in optimised builds.
  fenster.beiBild(4, [&] { fenster.felder[Feld::verschiebungskode].assign(1, 'x'); });
  try {
    drehwerk.lauf(Betrieb::kodieren);
    FAIL() << "the run must pass the conversion error on";
  } catch (const KonvertierungsFehler& e) {
    EXPECT_EQ(e.text(), "x");
  }
  EXPECT_EQ(zustand.stellung[0], 1);
  EXPECT_EQ(zustand.drehwinkel, decltype(zustand.drehwinkel){});
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(fenster.beschriftungen[Betrieb::kodieren], (Beschriftungen{"Abbruch", "Nachricht kodieren"}));
  EXPECT_EQ(fenster.felder[Feld::geheimtext], "ALT");

  // The next click starts a run rather than only raising the flag.
  fenster.felder[Feld::verschiebungskode] = "3";
  fenster.tempo = 0;
  drehwerk.lauf(Betrieb::kodieren);
  EXPECT_EQ(fenster.felder[Feld::geheimtext], "QELMVAJAZB");
}

TEST_F(Lauf, AClosingFrameThatFailsRestoresTheCaptionToo) {
  fenster.felder[Feld::geheimtext] = "123";  // nothing to turn: the closing frame comes at once
  fenster.fehlerBeiBild = 1;
  EXPECT_THROW(drehwerk.lauf(Betrieb::dekodieren), KonvertierungsFehler);
  EXPECT_EQ(fenster.beschriftungen[Betrieb::dekodieren], (Beschriftungen{"Abbruch", "Nachricht dekodieren"}));
  EXPECT_TRUE(zustand.bereit);
}

}  // namespace
}  // namespace zw
