// Pixel facts of composed frames. Expected positions come from the cylinder's
// tables worked out by hand (edges, axle, columns) for the window's layout
// 990 x 552 (a = 36, x0 = 45, R = 196) and for 700 x 400 (a = 24, x0 = 50,
// R = 120). Where letter shapes would blur a fact, the tiles are synthetic.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <numbers>
#include <string>
#include <vector>

#include "model/alphabete.h"
#include "view/bild.h"
#include "view/raster.h"
#include "view/schriften.h"

namespace zw {
namespace {

constexpr QRgb kHolz = 0xFFD2B25Eu;  // flat wood (210, 178, 94)
constexpr std::string_view kNurB = "BBBBBBBBBBBBBBBBBBBBBBBBB";
constexpr double kSchritt = std::numbers::pi / 14;

// Disk B at position 0, rows -7..7: L R X S P W N A B C E I G D J.

QRgb px(const QImage& bild, int x, int y) { return bild.pixel(x, y) | 0xFF000000u; }

QImage flach(QRgb farbe) {
  QImage t(96, 96, QImage::Format_RGB32);
  t.fill(farbe);
  return t;
}

// A distinct colour per letter; where two letters overlap, the AND of both.
QRgb farbe(char c) {
  const int i = c - 'A';
  return qRgb(0xC0 | i, 0xC0 | (25 - i), 0x80);
}

class Bild : public ::testing::Test {
protected:
  QImage malen(int w = 990, int h = 552) {
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(kWeiss);
    zeichnen(bild, {scheibenAlphabete(), reihenfolge, verschiebung, kacheln, textur}, zustand, vorrat);
    return bild;
  }

  // Tiles of one colour each, (2a - 4) x 2a, with no frame lines.
  static std::array<QImage, kBuchstaben> einfarbig(int a, QRgb f) {
    std::array<QImage, kBuchstaben> b;
    for (auto& k : b) {
      k = QImage(2 * a - 4, 2 * a, QImage::Format_RGB32);
      k.fill(f);
    }
    return b;
  }

  Kacheln kacheln;
  QImage textur = flach(kHolz);
  Zustand zustand;
  Bildvorrat vorrat;
  std::string reihenfolge{kStandardReihenfolge};
  std::int64_t verschiebung = 3;
};

// ---------------------------------------------------------------- strips

struct Streifen {
  int oben;
  int unten;             // exclusive
  std::string_view was;  // letters whose colours AND together there
};

struct KantenFall {
  const char* name;
  double winkel;
  std::vector<Streifen> streifen;
};

TEST_F(Bild, StripEdgesAtRestAndOneStepEitherWay) {
  const KantenFall faelle[] = {
      {"at rest",
       0.0,
       {{81, 91, "R"},
        {91, 110, "X"},
        {110, 137, "S"},
        {137, 172, "P"},
        {172, 211, "W"},
        {211, 254, "N"},
        {254, 298, "A"},
        {298, 341, "B"},
        {341, 380, "C"},
        {380, 415, "E"},
        {415, 442, "I"},
        {442, 461, "G"},
        {461, 471, "D"}}},
      {"-pi/14: row -7 upside down over row -5, row -6 empty",
       -kSchritt,
       {{81, 91, "LX"},
        {91, 110, "S"},
        {110, 137, "P"},
        {137, 172, "W"},
        {172, 211, "N"},
        {211, 254, "A"},
        {254, 298, "B"},
        {298, 341, "C"},
        {341, 380, "E"},
        {380, 415, "I"},
        {415, 442, "G"},
        {442, 461, "D"},
        {461, 471, "J"}}},
      {"+pi/14: row 7 upside down over row 5, row 6 empty",
       kSchritt,
       {{81, 91, "L"},
        {91, 110, "R"},
        {110, 137, "X"},
        {137, 172, "S"},
        {172, 211, "P"},
        {211, 254, "W"},
        {254, 298, "N"},
        {298, 341, "A"},
        {341, 380, "B"},
        {380, 415, "C"},
        {415, 442, "E"},
        {442, 461, "I"},
        {461, 471, "GJ"}}},
  };
  std::array<QImage, kBuchstaben> bilder = einfarbig(36, kWeiss);
  for (char c = 'A'; c <= 'Z'; ++c) bilder[static_cast<std::size_t>(c - 'A')].fill(farbe(c));
  kacheln.uebernehmen(36, bilder);
  textur = flach(kWeiss);
  reihenfolge = kNurB;
  for (std::size_t k = 0; k < std::size(faelle); ++k) zustand.drehwinkel[k + 4] = faelle[k].winkel;
  const QImage bild = malen();

  for (std::size_t k = 0; k < std::size(faelle); ++k) {
    const auto& f = faelle[k];
    const int links = 45 + 36 * static_cast<int>(k + 4) + 2;
    for (const Streifen& s : f.streifen) {
      QRgb erwartet = kWeiss;
      for (char c : s.was) erwartet &= farbe(c);
      for (int y = s.oben; y < s.unten; ++y)
        for (int x : {links, links + 16, links + 31})
          ASSERT_EQ(px(bild, x, y), erwartet)
              << f.name << ": strip " << s.oben << ".." << s.unten << " at " << x << "," << y;
    }
    EXPECT_EQ(px(bild, links + 16, 80), kMarineblau) << f.name;
    EXPECT_EQ(px(bild, links + 16, 471), kMarineblau) << f.name;
    EXPECT_EQ(px(bild, links - 1, 200), kWeiss) << f.name << ": the strip starts 2 pixels into the column";
    EXPECT_EQ(px(bild, links + 32, 200), kWeiss) << f.name << ": and ends 2 pixels before its right edge";
  }
}

// Rows -7 and 7 have zero height at rest; their letters (L and J on disk B) are
// black here and must leave no trace anywhere.
TEST_F(Bild, AZeroHeightStripDrawsNothing) {
  std::array<QImage, kBuchstaben> bilder = einfarbig(36, kWeiss);
  bilder['L' - 'A'].fill(kSchwarz);
  bilder['J' - 'A'].fill(kSchwarz);
  kacheln.uebernehmen(36, bilder);
  reihenfolge = kNurB;
  const QImage bild = malen();
  for (int y = 80; y < 472; ++y)
    for (int x = 45; x < 945; ++x) ASSERT_NE(px(bild, x, y), kSchwarz) << x << "," << y;
}

// The tile's upper half is black. Upright, the black comes first; upside down
// (negative height), last. Spans of 72 rows into 10: target rows 0..4 take
// source rows 0..35; into 19: rows 0..9 take 0..36.
TEST_F(Bild, AStripWithBottomAboveTopIsUpsideDown) {
  struct Fall {
    const char* name;
    double winkel;
    char buchstabe;
    int schwarzVon, schwarzBis, holzVon, holzBis;
  };
  const Fall faelle[] = {
      {"row 5 at rest, upright", 0.0, 'G', 442, 452, 452, 461},
      {"row 7 at +pi/14, upside down", kSchritt, 'J', 466, 471, 461, 466},
      {"row -7 at -pi/14, upside down", -kSchritt, 'L', 86, 91, 81, 86},
  };
  for (const auto& f : faelle) {
    std::array<QImage, kBuchstaben> bilder = einfarbig(36, kWeiss);
    QImage& k = bilder[static_cast<std::size_t>(f.buchstabe - 'A')];
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < k.width(); ++x) k.setPixel(x, y, kSchwarz);
    kacheln.uebernehmen(36, bilder);
    reihenfolge = kNurB;
    zustand.drehwinkel[0] = f.winkel;
    const QImage bild = malen();
    for (int y = f.schwarzVon; y < f.schwarzBis; ++y) EXPECT_EQ(px(bild, 63, y), kSchwarz) << f.name << ", y " << y;
    for (int y = f.holzVon; y < f.holzBis; ++y) EXPECT_EQ(px(bild, 63, y), kHolz) << f.name << ", y " << y;
  }
}

// At -pi/14 rows -7 (L, upside down) and -5 (X) share y 81..90: L is black on
// the strip's left, X on its right, and both must show.
TEST_F(Bild, OverlappingStripsShowBothLetters) {
  std::array<QImage, kBuchstaben> bilder = einfarbig(36, kWeiss);
  for (int y = 0; y < 72; ++y) {
    for (int x = 2; x < 18; ++x) bilder['L' - 'A'].setPixel(x, y, kSchwarz);   // target columns 0..7
    for (int x = 52; x < 66; ++x) bilder['X' - 'A'].setPixel(x, y, kSchwarz);  // target columns 23..29
  }
  kacheln.uebernehmen(36, bilder);
  reihenfolge = kNurB;
  zustand.drehwinkel[0] = -kSchritt;
  const QImage bild = malen();
  for (int y = 81; y < 91; ++y) {
    EXPECT_EQ(px(bild, 47 + 2, y), kSchwarz) << y;
    EXPECT_EQ(px(bild, 47 + 26, y), kSchwarz) << y;
    EXPECT_EQ(px(bild, 47 + 16, y), kHolz) << y;
  }
}

// Real tiles on a wood whose red never drops below 128: the tiles' top and
// bottom frame lines stay maroon, and white leaves the wood as it is. Once on
// a made-up grain, once on the program's own texture.
TEST_F(Bild, MaroonSeparatorsOnWood) {
  QImage erfunden(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) erfunden.setPixel(x, y, qRgb(128 + (x * 7 + y * 3) % 128, 100 + y, 40 + x));
  const QImage echt(QStringLiteral(ZW_QUELLE "/resources/textur.bmp"));
  ASSERT_FALSE(echt.isNull()) << "resources/textur.bmp";
  kacheln.bauen(36);
  const std::vector<int> kanten = {81, 91, 110, 137, 172, 211, 254, 298, 341, 380, 415, 442, 461, 471};
  for (const QImage& holz : {erfunden, echt}) {
    textur = holz;
    const QImage bild = malen();
    const QImage vergleich = holz.convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 25; ++k) {
      const int x = 45 + 36 * k + 3;  // left of every letter
      for (std::size_t n = 0; n + 1 < kanten.size(); ++n) {
        EXPECT_EQ(px(bild, x, kanten[n]), kKastanienbraun) << "column " << k << ", y " << kanten[n];
        EXPECT_EQ(px(bild, x, kanten[n + 1] - 1), kKastanienbraun) << "column " << k << ", y " << kanten[n + 1] - 1;
        for (int y = kanten[n] + 1; y < kanten[n + 1] - 1; ++y)
          ASSERT_EQ(px(bild, x, y), px(vergleich, x % 96, y % 96)) << "column " << k << ", y " << y;
      }
    }
  }
}

// ---------------------------------------------------------------- axle, columns, pattern

struct Lage {
  const char* name;
  int w, h;
  int achseL, achseO, achseR, achseU;  // the axle rectangle
  int x0, a, unten;                    // columns: first x, width, bottom (exclusive)
};

const Lage kLagen[] = {
    {"window layout", 990, 552, 22, 266, 968, 286, 45, 36, 472},
    {"700 x 400", 700, 400, 25, 190, 675, 210, 50, 24, 320},
};

TEST_F(Bild, TheAxleShowsAsTwoStubsOutsideTheColumns) {
  for (const Lage& l : kLagen) {
    kacheln.bauen(l.a);
    const QImage bild = malen(l.w, l.h);
    const int ende = l.x0 + 25 * l.a;  // first x right of the columns
    const int mitteY = (l.achseO + l.achseU) / 2;
    for (int x : {l.achseL, l.achseR - 1}) {
      EXPECT_EQ(px(bild, x, l.achseO), kMarineblau) << l.name << " corner x " << x;
      EXPECT_EQ(px(bild, x, l.achseU - 1), kMarineblau) << l.name << " corner x " << x;
      EXPECT_EQ(px(bild, x, mitteY), kMarineblau) << l.name << " side x " << x;
    }
    for (int x : {l.achseL + 1, l.x0 - 1, ende, l.achseR - 2}) {
      EXPECT_EQ(px(bild, x, l.achseO), kMarineblau) << l.name << " top line x " << x;
      EXPECT_EQ(px(bild, x, l.achseU - 1), kMarineblau) << l.name << " bottom line x " << x;
      for (int y = l.achseO + 1; y < l.achseU - 1; ++y)
        EXPECT_EQ(px(bild, x, y), kHolz) << l.name << " " << x << "," << y;
      EXPECT_EQ(px(bild, x, l.achseO - 1), kWeiss) << l.name;
      EXPECT_EQ(px(bild, x, l.achseU), kWeiss) << l.name;
    }
    EXPECT_EQ(px(bild, l.achseL - 1, mitteY), kWeiss) << l.name;
    EXPECT_EQ(px(bild, l.achseR, mitteY), kWeiss) << l.name;
    // Inside the cylinder the columns lie over the axle.
    EXPECT_EQ(px(bild, l.x0, mitteY), kMarineblau) << l.name;
    EXPECT_EQ(px(bild, ende - 1, mitteY), kMarineblau) << l.name;
    EXPECT_EQ(px(bild, l.x0 + 1, l.achseO), kHolz) << l.name;
  }
}

TEST_F(Bild, EveryColumnIsOutlinedNavyAndFilledWithWood) {
  for (const Lage& l : kLagen) {
    kacheln.bauen(l.a);
    const QImage bild = malen(l.w, l.h);
    for (int k = 0; k < 25; ++k) {
      const int links = l.x0 + k * l.a;
      const int rechts = links + l.a - 1;
      for (int y = 80; y < l.unten; ++y) {
        ASSERT_EQ(px(bild, links, y), kMarineblau) << l.name << " column " << k << " y " << y;
        ASSERT_EQ(px(bild, rechts, y), kMarineblau) << l.name << " column " << k << " y " << y;
      }
      for (int y = 81; y < l.unten - 1; ++y) {
        ASSERT_EQ(px(bild, links + 1, y), kHolz) << l.name << " column " << k << " y " << y;
        ASSERT_EQ(px(bild, rechts - 1, y), kHolz) << l.name << " column " << k << " y " << y;
      }
      for (int x = links; x <= rechts; ++x) {
        ASSERT_EQ(px(bild, x, 80), kMarineblau) << l.name << " x " << x;
        ASSERT_EQ(px(bild, x, l.unten - 1), kMarineblau) << l.name << " x " << x;
        ASSERT_EQ(px(bild, x, 79), kWeiss) << l.name << " x " << x;
        ASSERT_EQ(px(bild, x, l.unten), kWeiss) << l.name << " x " << x;
      }
    }
  }
}

// Each texture pixel its own colour: frame pixel (x, y) must show texture
// pixel (x mod 96, y mod 96), in the columns as in the axle stubs.
TEST_F(Bild, ThePatternIsAlignedToTheFramesTopLeft) {
  QImage muster(96, 96, QImage::Format_ARGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) muster.setPixel(x, y, qRgb(x * 2, y * 2, 77));
  textur = muster;
  kacheln.bauen(36);
  const QImage bild = malen();
  const auto erwartet = [](int x, int y) { return qRgb((x % 96) * 2, (y % 96) * 2, 77); };
  for (int k = 0; k < 25; ++k)
    for (int x : {45 + 36 * k + 1, 45 + 36 * k + 34})
      for (int y = 81; y < 471; ++y) ASSERT_EQ(px(bild, x, y), erwartet(x, y)) << x << "," << y;
  for (int x : {23, 44, 945, 966})
    for (int y = 267; y < 285; ++y) ASSERT_EQ(px(bild, x, y), erwartet(x, y)) << x << "," << y;
}

TEST_F(Bild, ATextureWithAColourTableFillsWithItsColours) {
  QImage indiziert(96, 96, QImage::Format_Indexed8);
  indiziert.setColorCount(2);
  indiziert.setColor(0, qRgb(1, 2, 3));
  indiziert.setColor(1, qRgb(200, 180, 90));
  indiziert.fill(1);
  textur = indiziert;
  kacheln.bauen(36);
  const QImage bild = malen();
  EXPECT_EQ(px(bild, 46, 300), qRgb(200, 180, 90));
  EXPECT_EQ(px(bild, 30, 276), qRgb(200, 180, 90));
}

// ---------------------------------------------------------------- texts

struct Tinte {
  int links = 1 << 20, rechts = -1, oben = 1 << 20, unten = -1;
  void dazu(int x, int y) {
    links = std::min(links, x);
    rechts = std::max(rechts, x);
    oben = std::min(oben, y);
    unten = std::max(unten, y);
  }
  bool da() const { return rechts >= 0; }
  double mitteX() const { return (links + rechts) / 2.0; }
};

bool schwarzeTinte(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 128; }
bool blaueTinte(QRgb p) { return qRed(p) == qGreen(p) && qBlue(p) == 255 && qRed(p) < 128; }

// Order 25 x B at position 0: the entry row is 25 A, the exit row with shift 4
// is 25 I; two very different widths, each centred on W div 2 by its own.
TEST_F(Bild, TextsStandCentredAboveAndBelowWithBlueLabelsAtTheFirstColumn) {
  struct Fall {
    const char* name;
    int w, h, x0, a;
  };
  const Fall faelle[] = {{"window layout", 990, 552, 45, 36}, {"1200 x 500", 1200, 500, 50, 44}};
  const int hoehe = QFontMetrics(bildSchrift()).height();
  for (const Fall& l : faelle) {
    kacheln.bauen(l.a);
    reihenfolge = kNurB;
    verschiebung = 4;
    const QImage bild = malen(l.w, l.h);
    ASSERT_EQ(zustand.ausgang, std::string(25, 'I'));
    for (const int mitte : {40, l.h - 40}) {
      Tinte zeile, marke;
      for (int y = mitte - 40; y < mitte + 40; ++y)
        for (int x = 0; x < l.w; ++x) {
          const QRgb p = px(bild, x, y);
          if (schwarzeTinte(p)) zeile.dazu(x, y);
          if (blaueTinte(p)) marke.dazu(x, y);
        }
      ASSERT_TRUE(zeile.da()) << l.name << " " << mitte;
      ASSERT_TRUE(marke.da()) << l.name << " " << mitte;
      EXPECT_NEAR(zeile.mitteX(), l.w / 2, 3.0) << l.name << " " << mitte;
      EXPECT_GE(zeile.oben, mitte - hoehe / 2) << l.name << " " << mitte;
      EXPECT_LT(zeile.unten, mitte - hoehe / 2 + hoehe) << l.name << " " << mitte;
      EXPECT_NEAR(marke.links, l.x0, 3) << l.name << " " << mitte;
      EXPECT_GE(marke.oben, mitte - hoehe / 2) << l.name << " " << mitte;
      EXPECT_LT(marke.unten, mitte - hoehe / 2 + hoehe) << l.name << " " << mitte;
      EXPECT_LT(marke.rechts, zeile.links) << l.name << " " << mitte << ": the label ends before the row";
    }
  }
}

// At 700 pixels the 25 A of the entry row reach under the label. The label
// comes later and its white ground covers the row there.
TEST_F(Bild, ALabelsWhiteGroundCoversTheRowBeneathIt) {
  const QFontMetrics fm(bildSchrift());
  const int box = fm.horizontalAdvance(QStringLiteral("Eingang"));
  const int oben = 40 - fm.height() / 2;
  reihenfolge = kNurB;
  kacheln.bauen(24);
  const QImage bild = malen(700, 400);
  bool zeileDa = false;
  for (int y = oben; y < oben + fm.height(); ++y) {
    for (int x = 50; x < 50 + box; ++x) ASSERT_FALSE(schwarzeTinte(px(bild, x, y))) << x << "," << y;
    for (int x = 50 + box; x < 350; ++x) zeileDa = zeileDa || schwarzeTinte(px(bild, x, y));
  }
  EXPECT_TRUE(zeileDa);
}

// ---------------------------------------------------------------- reading rows

struct ZeilenFall {
  const char* name;
  std::string_view reihenfolge;
  int stellung;
  double winkel;
  std::int64_t verschiebung;
  std::string_view eingang, ausgang;
};

TEST_F(Bild, AFrameRebuildsTheReadingRows) {
  const ZeilenFall faelle[] = {
      {"start, shift 3", kStandardReihenfolge, 0, 0.0, 3, "AAAAAAAAAAAAAAAAAAAAAAAAA", "EEOCQOJPSLMFJWVNYMJRKSWPN"},
      {"shift -3 raised to 23", kStandardReihenfolge, 0, 0.0, 23, "AAAAAAAAAAAAAAAAAAAAAAAAA",
       "PWVXVMQTWWBEPSJFLWDFTOGRT"},
      {"shift 0", kStandardReihenfolge, 0, 0.0, 0, "AAAAAAAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAAA"},
      {"shift 29 as 3", kStandardReihenfolge, 0, 0.0, 29, "AAAAAAAAAAAAAAAAAAAAAAAAA", "EEOCQOJPSLMFJWVNYMJRKSWPN"},
      {"every position 1", kStandardReihenfolge, 1, 0.0, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "IHMBUCEJKBSLIPHUOCYZHFRXB"},
      {"turn offsets play no part", kStandardReihenfolge, 1, kSchritt / 2, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ",
       "IHMBUCEJKBSLIPHUOCYZHFRXB"},
      {"25 x B at position 25", kNurB, 25, 0.0, 3, "NNNNNNNNNNNNNNNNNNNNNNNNN", "CCCCCCCCCCCCCCCCCCCCCCCCC"},
      {"an order that is not usable draws the default", "ABC", 0, 0.0, 3, "AAAAAAAAAAAAAAAAAAAAAAAAA",
       "EEOCQOJPSLMFJWVNYMJRKSWPN"},
  };
  kacheln.bauen(36);
  for (const auto& f : faelle) {
    reihenfolge = f.reihenfolge;
    verschiebung = f.verschiebung;
    zustand.stellung.fill(f.stellung);
    zustand.drehwinkel.fill(f.winkel);
    zustand.eingang = "left over from before";
    zustand.ausgang = "left over";
    malen();
    EXPECT_EQ(zustand.eingang, f.eingang) << f.name;
    EXPECT_EQ(zustand.ausgang, f.ausgang) << f.name;
  }
}

TEST_F(Bild, AFrameInAnotherFormatComesBackAs32BitRgb) {
  kacheln.bauen(36);
  QImage bild(990, 552, QImage::Format_ARGB32);
  bild.fill(Qt::transparent);
  zeichnen(bild, {scheibenAlphabete(), reihenfolge, verschiebung, kacheln, textur}, zustand, vorrat);
  ASSERT_EQ(bild.format(), QImage::Format_RGB32);
  EXPECT_EQ(px(bild, 45, 276), kMarineblau);
  EXPECT_EQ(px(bild, 5, 5), kWeiss);
}

// Tiles made for another column width still go through the AND copy, and
// nothing reads outside them.
TEST_F(Bild, TilesOfAnotherSizeAreStillDrawnByTheSameRule) {
  std::array<QImage, kBuchstaben> bilder = einfarbig(20, kSchwarz);
  kacheln.uebernehmen(20, bilder);
  const QImage bild = malen();
  EXPECT_EQ(px(bild, 47, 100), kSchwarz);  // the tile's 36 columns cover window columns 2..35
  EXPECT_EQ(px(bild, 47 + 31, 100), kHolz);
  EXPECT_EQ(px(bild, 46, 100), kHolz);
}

}  // namespace
}  // namespace zw
