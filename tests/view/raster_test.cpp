// The pixel primitives on tiny pictures: the shrink rule, the AND copy, the
// pattern and the outlined rectangle.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "view/bild.h"
#include "view/raster.h"

namespace zw {
namespace {

QImage weiss(int w, int h) {
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(kWeiss);
  return bild;
}

constexpr QRgb kHolzFarbe = 0xFFD2B25Eu;  // (210, 178, 94)

QRgb px(const QImage& bild, int x, int y) { return bild.pixel(x, y) | 0xFF000000u; }

struct SpannenFall {
  const char* name;
  int j, n, s;
  int von, bis;
};

TEST(Spanne, FollowsTheFloorRuleAndNeverComesOutEmpty) {
  const SpannenFall faelle[] = {
      {"tile height into 10 rows, first", 0, 10, 72, 0, 7},
      {"tile height into 10 rows, middle", 4, 10, 72, 28, 36},
      {"tile height into 10 rows, next", 5, 10, 72, 36, 43},
      {"tile height into 10 rows, last", 9, 10, 72, 64, 72},
      {"tile width into 32 columns, eighth", 7, 32, 68, 14, 17},
      {"tile width into 32 columns, last", 31, 32, 68, 65, 68},
      {"same size", 5, 72, 72, 5, 6},
      {"enlarging, empty range widened", 1, 10, 4, 0, 1},
      {"enlarging, proper range", 4, 10, 4, 1, 2},
  };
  for (const auto& f : faelle) {
    const Spanne sp = spanne(f.j, f.n, f.s);
    EXPECT_EQ(sp.von, f.von) << f.name;
    EXPECT_EQ(sp.bis, f.bis) << f.name;
  }
}

// A one-pixel black line in a 1 x 72 source: after the shrink it must still be
// black in the one target row whose range holds it, and nowhere else.
TEST(UndKopieren, ShrinkingKeepsAThinLineInExactlyOneRow) {
  struct Fall {
    int quellZeile;
    int zielZeile;
  };
  const Fall faelle[] = {{0, 0}, {6, 0}, {7, 1}, {35, 4}, {36, 5}, {63, 8}, {71, 9}};
  for (const auto& f : faelle) {
    QImage quelle = weiss(1, 72);
    quelle.setPixel(0, f.quellZeile, kSchwarz);
    QImage ziel = weiss(1, 10);
    undKopieren(ziel, {0, 0, 1, 10}, quelle, {0, 0, 1, 72});
    for (int y = 0; y < 10; ++y)
      EXPECT_EQ(px(ziel, 0, y), y == f.zielZeile ? kSchwarz : kWeiss) << "source row " << f.quellZeile << ", y " << y;
  }
}

TEST(UndKopieren, ShrinkingAcrossKeepsAThinColumn) {
  QImage quelle = weiss(70, 1);
  quelle.setPixel(2 + 16, 0, kSchwarz);  // window column 16 falls into target column 7
  QImage ziel = weiss(32, 1);
  undKopieren(ziel, {0, 0, 32, 1}, quelle, {2, 0, 70, 1});
  for (int x = 0; x < 32; ++x) EXPECT_EQ(px(ziel, x, 0), x == 7 ? kSchwarz : kWeiss) << x;
}

TEST(UndKopieren, StoresSourceAndTarget) {
  QImage quelle = weiss(2, 1);
  quelle.setPixel(0, 0, 0xFF0F0F0Fu);
  QImage ziel(2, 1, QImage::Format_RGB32);
  ziel.fill(0xFF3C3C3Cu);
  undKopieren(ziel, {0, 0, 2, 1}, quelle, {0, 0, 2, 1});
  EXPECT_EQ(px(ziel, 0, 0), 0xFF0C0C0Cu);
  EXPECT_EQ(px(ziel, 1, 0), 0xFF3C3C3Cu);  // white leaves the target as it was
}

TEST(UndKopieren, BottomAboveTopDrawsUpsideDown) {
  QImage quelle = weiss(1, 4);
  quelle.setPixel(0, 0, kSchwarz);
  QImage ziel = weiss(1, 6);
  undKopieren(ziel, {0, 5, 1, 1}, quelle, {0, 0, 1, 4});  // rows 1..4, mirrored
  EXPECT_EQ(px(ziel, 0, 0), kWeiss);
  EXPECT_EQ(px(ziel, 0, 1), kWeiss);
  EXPECT_EQ(px(ziel, 0, 3), kWeiss);
  EXPECT_EQ(px(ziel, 0, 4), kSchwarz);
  EXPECT_EQ(px(ziel, 0, 5), kWeiss);
}

TEST(UndKopieren, ZeroHeightAndZeroWidthDrawNothing) {
  QImage schwarz(4, 4, QImage::Format_RGB32);
  schwarz.fill(kSchwarz);
  QImage ziel = weiss(4, 4);
  undKopieren(ziel, {0, 2, 4, 2}, schwarz, {0, 0, 4, 4});
  undKopieren(ziel, {2, 0, 2, 4}, schwarz, {0, 0, 4, 4});
  undSenkrecht(ziel, 0, 3, 3, schwarz);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(px(ziel, x, y), kWeiss);
}

// The target may lie partly outside the picture; only the inside is drawn.
TEST(UndKopieren, ClipsToTheTarget) {
  QImage schwarz(8, 8, QImage::Format_RGB32);
  schwarz.fill(kSchwarz);
  QImage ziel = weiss(4, 4);
  undKopieren(ziel, {-3, -3, 2, 2}, schwarz, {0, 0, 8, 8});
  undSenkrecht(ziel, 3, 2, 9, schwarz);
  EXPECT_EQ(px(ziel, 1, 1), kSchwarz);
  EXPECT_EQ(px(ziel, 2, 1), kWeiss);
  EXPECT_EQ(px(ziel, 3, 3), kSchwarz);
  EXPECT_EQ(px(ziel, 3, 1), kWeiss);
}

TEST(UndSenkrecht, ShrinksDownwardsByTheSameRule) {
  QImage quelle = weiss(3, 72);
  quelle.setPixel(1, 36, kSchwarz);
  QImage ziel = weiss(5, 12);
  undSenkrecht(ziel, 1, 1, 11, quelle);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(px(ziel, x, y), x == 2 && y == 6 ? kSchwarz : kWeiss) << x << "," << y;
}

TEST(TinteJeZeile, FindsTheColumnsThatAreNotWhite) {
  QImage bild = weiss(6, 4);
  bild.setPixel(2, 1, kSchwarz);
  bild.setPixel(0, 2, kKastanienbraun);
  bild.setPixel(5, 2, 0xFFFEFFFFu);  // nearly white is not white
  bild.setPixel(3, 3, kSchwarz);
  bild.setPixel(4, 3, kSchwarz);
  const std::vector<Spanne> tinte = tinteJeZeile(bild);
  ASSERT_EQ(tinte.size(), 4u);
  const Spanne erwartet[] = {{0, 0}, {2, 3}, {0, 6}, {3, 5}};
  for (std::size_t y = 0; y < 4; ++y) {
    EXPECT_EQ(tinte[y].von, erwartet[y].von) << y;
    EXPECT_EQ(tinte[y].bis, erwartet[y].bis) << y;
  }
}

// Skipping the white of each row must change nothing: the result is the plain
// copy's, upright and upside down, inside the picture and cut by its edges.
TEST(UndZeilenweise, GivesThePlainCopysPixels) {
  QImage quelle = weiss(5, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x * 3 + y * 5) % 4 == 0 && y != 3) quelle.setPixel(x, y, qRgb(40 * x, 30 * y, 200));
  const std::vector<Spanne> tinte = tinteJeZeile(quelle);
  struct Fall {
    const char* name;
    int links, oben, unten;
  };
  const Fall faelle[] = {
      {"upright", 2, 1, 8},
      {"upside down", 2, 8, 1},
      {"cut left and top", -2, -3, 4},
      {"cut right", 6, 2, 9},
      {"upside down, cut at the bottom", 3, 10, 3},
  };
  for (const Fall& f : faelle) {
    QImage erwartet(9, 9, QImage::Format_RGB32);
    erwartet.fill(0xFFC8B48Cu);
    QImage ergebnis = erwartet.copy();
    undSenkrecht(erwartet, f.links, f.oben, f.unten, quelle);
    undZeilenweise(ergebnis, f.links, f.oben, f.unten, quelle, tinte);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        ASSERT_EQ(px(ergebnis, x, y), px(erwartet, x, y)) << f.name << " at " << x << "," << y;
  }
}

// The tile window reaches two columns past the tile's right edge. What lies
// there is white; reading on into the next row would bring in that row's
// left frame line, here black.
TEST(Kacheln, TheWindowPastTheRightEdgeAddsNothing) {
  const int a = 36;
  std::array<QImage, kBuchstaben> bilder;
  for (auto& b : bilder) {
    b = weiss(2 * a - 4, 2 * a);
    for (int y = 0; y < 2 * a; ++y) b.setPixel(0, y, kSchwarz);
  }
  Kacheln k;
  k.uebernehmen(a, bilder);
  const QImage& schmal = k.schmal('Q');
  ASSERT_EQ(schmal.size(), QSize(a - 4, 2 * a));
  for (int y = 0; y < 2 * a; ++y)
    for (int x = 0; x < a - 4; ++x) ASSERT_EQ(px(schmal, x, y), kWeiss) << x << "," << y;
}

TEST(Kacheln, AreBuiltToSizeWithFrameLinesLeftTopAndBottom) {
  Kacheln k;
  EXPECT_FALSE(k.gebaut());
  k.bauen(36);
  ASSERT_TRUE(k.gebaut());
  const QImage& m = k.kachel('M');
  ASSERT_EQ(m.size(), QSize(68, 72));
  EXPECT_EQ(px(m, 0, 40), kKastanienbraun);
  EXPECT_EQ(px(m, 30, 0), kKastanienbraun);
  EXPECT_EQ(px(m, 30, 71), kKastanienbraun);
  EXPECT_EQ(px(m, 67, 40), kWeiss);  // the right line lies outside the tile
  EXPECT_EQ(px(m, 1, 40), kWeiss);
  // The letter is black and sits around (a, a).
  bool schwarz = false;
  for (int y = 30; y < 42; ++y)
    for (int x = 30; x < 42; ++x) schwarz = schwarz || px(m, x, y) == kSchwarz;
  EXPECT_TRUE(schwarz);
  k.freigeben();
  EXPECT_FALSE(k.gebaut());
  EXPECT_TRUE(k.kachel('M').isNull());
}

TEST(Muster, IsAlignedToTheTargetsTopLeftCorner) {
  QImage textur(4, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) textur.setPixel(x, y, qRgb(x * 10, y * 10, 5));
  Muster m;
  m.vorbereiten(textur, 12);
  QImage ziel = weiss(12, 8);
  musterFuellen(ziel, {5, 2, 11, 7}, m);
  EXPECT_EQ(px(ziel, 5, 2), qRgb(10, 20, 5));
  EXPECT_EQ(px(ziel, 10, 6), qRgb(20, 0, 5));
  EXPECT_EQ(px(ziel, 8, 3), qRgb(0, 0, 5));
  EXPECT_EQ(px(ziel, 4, 2), kWeiss);
  EXPECT_EQ(px(ziel, 11, 6), kWeiss);
  EXPECT_EQ(px(ziel, 5, 7), kWeiss);
}

TEST(Muster, FollowsAChangedTexture) {
  QImage textur(2, 2, QImage::Format_RGB32);
  textur.fill(qRgb(1, 2, 3));
  Muster m;
  m.vorbereiten(textur, 4);
  textur.fill(qRgb(7, 8, 9));
  m.vorbereiten(textur, 4);
  QImage ziel = weiss(4, 4);
  musterFuellen(ziel, {0, 0, 4, 4}, m);
  EXPECT_EQ(px(ziel, 3, 3), qRgb(7, 8, 9));
}

// Lines one pixel thin, and two thick as on a screen of ratio 2.
TEST(GefuelltesRechteck, OutlinesTheOutermostPixelsAndFillsTheInside) {
  QImage textur(1, 1, QImage::Format_RGB32);
  textur.fill(qRgb(200, 150, 100));
  Muster m;
  m.vorbereiten(textur, 10);
  for (const int d : {1, 2}) {
    QImage ziel = weiss(10, 10);
    gefuelltesRechteck(ziel, {2, 3, 7, 9}, kMarineblau, m, d);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool drin = x >= 2 && x < 7 && y >= 3 && y < 9;
        const bool rand = drin && (x < 2 + d || x >= 7 - d || y < 3 + d || y >= 9 - d);
        const QRgb erwartet = !drin ? kWeiss : rand ? kMarineblau : qRgb(200, 150, 100);
        EXPECT_EQ(px(ziel, x, y), erwartet) << "line " << d << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace zw
