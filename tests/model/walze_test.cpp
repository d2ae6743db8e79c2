#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/walze.h"

namespace zw {
namespace {

TEST(Reihenfolge, GueltigkeitPrueftNurZeichen) {
  EXPECT_TRUE(reihenfolgeGueltig(""));
  EXPECT_TRUE(reihenfolgeGueltig("BZ"));
  EXPECT_FALSE(reihenfolgeGueltig("AB"));
  EXPECT_FALSE(reihenfolgeGueltig("B C"));
  EXPECT_FALSE(reihenfolgeGueltig("b"));
  EXPECT_FALSE(reihenfolgeGueltig("\xC3\x84"));  // Ä in UTF-8
}

TEST(Reihenfolge, BrauchbarVerlangtFuenfundzwanzigScheibenbuchstaben) {
  EXPECT_TRUE(reihenfolgeBrauchbar(kStandardReihenfolge));
  EXPECT_TRUE(reihenfolgeBrauchbar(std::string(25, 'B')));
  EXPECT_FALSE(reihenfolgeBrauchbar(std::string(24, 'B')));
  EXPECT_FALSE(reihenfolgeBrauchbar(std::string(26, 'B')));
  EXPECT_FALSE(reihenfolgeBrauchbar("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_FALSE(reihenfolgeBrauchbar(""));
}

TEST(Zeilen, ScheibeBZeigtDieFuenfzehnZeilen) {
  const std::string alphabet(scheibenAlphabete()[0]);
  std::string beiNull, beiFuenfundzwanzig;
  for (int zeile = kZeileOben; zeile <= kZeileUnten; ++zeile) {
    beiNull += zeilenBuchstabe(alphabet, 0, zeile);
    beiFuenfundzwanzig += zeilenBuchstabe(alphabet, 25, zeile);
  }
  // Round the disk: at 0 its last seven letters stand above the reading row, at
  // 25 its last eight, the first of them in the reading row.
  EXPECT_EQ(beiNull, alphabet.substr(19) + alphabet.substr(0, 8));
  EXPECT_EQ(beiFuenfundzwanzig, alphabet.substr(18) + alphabet.substr(0, 7));
}

struct Lesefall {
  const char* name;
  std::int32_t stellung;
  std::int32_t kode;
  const char* eingang;
  const char* ausgang;
};

class Lesezeilen : public testing::TestWithParam<Lesefall> {};

TEST_P(Lesezeilen, StandardreihenfolgeAlleScheibenGleich) {
  Zustand z;
  z.stellung.fill(GetParam().stellung);
  z.eingang = "vom letzten Bild";
  z.lesezeilenBauen(scheibenAlphabete(), kStandardReihenfolge, effektiveVerschiebung(GetParam().kode));
  EXPECT_EQ(z.eingang, GetParam().eingang);
  EXPECT_EQ(z.ausgang, GetParam().ausgang);
}

TEST(Lesezeilen, JedeSpalteLiestIhreScheibe) {
  Zustand z;
  for (std::size_t k = 0; k < z.stellung.size(); ++k) z.stellung[k] = static_cast<std::int32_t>(k);
  z.lesezeilenBauen(scheibenAlphabete(), std::string(25, 'B'), 1);
  // Disk B in every column, column k at position k: letters k and k + 1 of its alphabet.
  const std::string_view alphabet = scheibenAlphabete()[static_cast<std::size_t>(scheibenNummer('B'))];
  EXPECT_EQ(z.eingang, alphabet.substr(0, 25));
  EXPECT_EQ(z.ausgang, alphabet.substr(1, 25));
}

constexpr const char* kAlleA = "AAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr const char* kDrei = "EEOCQOJPSLMFJWVNYMJRKSWPN";
constexpr const char* kMinusDrei = "PWVXVMQTWWBEPSJFLWDFTOGRT";

INSTANTIATE_TEST_SUITE_P(
    Faelle, Lesezeilen,
    testing::Values(Lesefall{"Start", 0, 3, kAlleA, kDrei}, Lesefall{"MinusDrei", 0, -3, kAlleA, kMinusDrei},
                    Lesefall{"Dreiundzwanzig", 0, 23, kAlleA, kMinusDrei}, Lesefall{"Null", 0, 0, kAlleA, kAlleA},
                    Lesefall{"Sechsundzwanzig", 0, 26, kAlleA, kAlleA},
                    Lesefall{"MinusSechsundzwanzig", 0, -26, kAlleA, kAlleA},
                    Lesefall{"Neunundzwanzig", 0, 29, kAlleA, kDrei},
                    Lesefall{"StellungEins", 1, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "IHMBUCEJKBSLIPHUOCYZHFRXB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes outside -26..2^31-26 still give letters of the disk, taken mod 26.
TEST(Ausgang, ExtremeKodesBleibenImAlphabet) {
  const auto alphabet = scheibenAlphabete()[0];
  struct Fall {
    std::int32_t kode;
    std::int32_t stellung;
    char erwartet;
  };
  // (stellung + code [+26 when negative]) mod 26, worked out by hand:
  // 2^31-1 = 26 * 82595524 + 23, so 25 + (2^31-1) leaves 22; -2^31 + 26 leaves 2.
  const Fall faelle[] = {
      {INT32_MAX, 25, alphabet[22]},
      {INT32_MIN, 0, alphabet[2]},
      {-27, 0, alphabet[25]},
      {-100, 3, alphabet[7]},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.kode);
    EXPECT_EQ(ausgangsBuchstabe(alphabet, f.stellung, effektiveVerschiebung(f.kode)), f.erwartet);
  }
}

// Decoding with the negated code reverses encoding for every code, large ones included.
TEST(Ausgang, DekodierenHebtKodierenAuf) {
  const auto alphabet = scheibenAlphabete()[5];
  for (const std::int32_t kode : {1, 3, 25, 27, 100, 1000003, INT32_MAX}) {
    for (std::int32_t stellung = 0; stellung < kBuchstaben; ++stellung) {
      const char geheim = ausgangsBuchstabe(alphabet, stellung, effektiveVerschiebung(kode));
      const auto geheimStellung = static_cast<std::int32_t>(alphabet.find(geheim));
      EXPECT_EQ(ausgangsBuchstabe(alphabet, geheimStellung, effektiveVerschiebung(-kode)),
                alphabet[static_cast<std::size_t>(stellung)])
          << "code " << kode << " position " << stellung;
    }
  }
}

// --- The sign of the shift code -------------------------------------------------

struct Vorzeichenfall {
  std::int32_t kode;
  Betrieb betrieb;
  bool umkehren;
  std::int32_t laufkode;
};

void PrintTo(const Vorzeichenfall& f, std::ostream* os) {
  *os << f.kode << (f.betrieb == Betrieb::kodieren ? " kodieren" : " dekodieren");
}

class Laufkode : public testing::TestWithParam<Vorzeichenfall> {};

TEST_P(Laufkode, KodierenPositivDekodierenNegativ) {
  EXPECT_EQ(kodeUmkehren(GetParam().kode, GetParam().betrieb), GetParam().umkehren);
  EXPECT_EQ(laufkode(GetParam().kode, GetParam().betrieb), GetParam().laufkode);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Laufkode,
                         testing::Values(Vorzeichenfall{3, Betrieb::kodieren, false, 3},
                                         Vorzeichenfall{-3, Betrieb::kodieren, true, 3},
                                         Vorzeichenfall{0, Betrieb::kodieren, false, 0},
                                         Vorzeichenfall{3, Betrieb::dekodieren, true, -3},
                                         Vorzeichenfall{-3, Betrieb::dekodieren, false, -3},
                                         Vorzeichenfall{0, Betrieb::dekodieren, false, 0},
                                         Vorzeichenfall{INT32_MAX, Betrieb::dekodieren, true, -INT32_MAX},
                                         Vorzeichenfall{-INT32_MAX, Betrieb::kodieren, true, INT32_MAX},
                                         // Its negation does not fit 32 bits: it stays itself, as in the window.
                                         Vorzeichenfall{INT32_MIN, Betrieb::kodieren, true, INT32_MIN},
                                         Vorzeichenfall{INT32_MIN, Betrieb::dekodieren, false, INT32_MIN}));

TEST(Zustand, ZuruecksetzenLaesstReihenUndBereitStehen) {
  Zustand z;
  z.stellung.fill(7);
  z.drehwinkel.fill(0.1);
  z.eingang = "X";
  z.bereit = false;
  z.zuruecksetzen();
  for (std::size_t k = 0; k < z.stellung.size(); ++k) {
    EXPECT_EQ(z.stellung[k], 0);
    EXPECT_EQ(z.drehwinkel[k], 0.0);
  }
  EXPECT_EQ(z.eingang, "X");
  EXPECT_FALSE(z.bereit);
}

}  // namespace
}  // namespace zw
