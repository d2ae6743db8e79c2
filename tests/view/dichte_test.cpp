// Frames composed for denser screens. The expected device positions are the
// logical ones of the window's layout (990 x 552: a = 36, x0 = 45, R = 196)
// times r, rounded half up, worked out by hand; the row edges are the sine at
// the device's radius and centre, round(sin(i*pi/14 - pi/28) * 196r + 276r).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "model/alphabete.h"
#include "view/bild.h"
#include "view/dichte.h"
#include "view/raster.h"
#include "view/schriften.h"

namespace zw {
namespace {

constexpr QRgb kHolz = 0xFFD2B25Eu;  // flat wood (210, 178, 94)

QRgb px(const QImage& bild, int x, int y) { return bild.pixel(x, y) | 0xFF000000u; }

// ---------------------------------------------------------------- the mapping

TEST(Dichte, MapsLogicalPixelsHalfUpAndLinesToWholePixels) {
  struct Fall {
    qreal r;
    int w990, x45, linie, schrift27, schrift43;
  };
  const Fall faelle[] = {
      {1.0, 990, 45, 1, 27, 43},   {1.25, 1238, 56, 1, 34, 54}, {1.5, 1485, 68, 2, 41, 65},
      {1.75, 1733, 79, 2, 47, 75}, {2.0, 1980, 90, 2, 54, 86},  {3.0, 2970, 135, 3, 81, 129},
  };
  for (const Fall& f : faelle) {
    const Dichte d(f.r);
    EXPECT_EQ(d.px(990), f.w990) << f.r;
    EXPECT_EQ(d.px(45), f.x45) << f.r;
    EXPECT_EQ(d.linie(), f.linie) << f.r;
    EXPECT_EQ(d.schrift(27), f.schrift27) << f.r;
    EXPECT_EQ(d.schrift(43), f.schrift43) << f.r;
  }
  // Half up shifts with the value, so at 1.5 every column edge (a half each
  // time) rounds the same way and every column is 54 device pixels wide;
  // halves to even would make them 53 and 55 by turns.
  for (int k = 0; k <= 25; ++k) EXPECT_EQ(Dichte(1.5).px(45 + 36 * k), 68 + 54 * k) << k;
  for (const qreal unsinn : {0.0, -2.0, std::nan("")}) EXPECT_EQ(Dichte(unsinn).faktor(), 1.0) << unsinn;
}

TEST(Dichte, TheFrameBufferHasTheDevicePixelsAndBuiltTilesFollowTheRatio) {
  Kacheln kacheln;
  QImage bild;
  fuerDichteVorbereiten(bild, kacheln, {990, 552}, 2.0);
  EXPECT_EQ(bild.size(), QSize(1980, 1104));
  EXPECT_EQ(bild.devicePixelRatio(), 2.0);
  EXPECT_EQ(bild.format(), QImage::Format_RGB32);
  EXPECT_FALSE(kacheln.gebaut()) << "tiles not yet built are left to the show";

  kacheln.bauen(36);
  fuerDichteVorbereiten(bild, kacheln, {990, 552}, 1.25);
  EXPECT_EQ(bild.size(), QSize(1238, 690));
  EXPECT_EQ(kacheln.dichte(), Dichte(1.25));
  EXPECT_EQ(kacheln.spaltenbreite(), 36);
  EXPECT_EQ(kacheln.kachel('A').size(), QSize(85, 90));

  const qint64 schluessel = kacheln.schmal('A').cacheKey();
  const uchar* puffer = bild.constBits();
  fuerDichteVorbereiten(bild, kacheln, {990, 552}, 1.25);
  EXPECT_EQ(kacheln.schmal('A').cacheKey(), schluessel) << "tiles that fit are kept";
  EXPECT_EQ(bild.constBits(), puffer) << "a buffer that fits is kept";
}

// ---------------------------------------------------------------- the tiles

TEST(Dichte, TilesAreDrawnOnDevicePixelsWithLinesOfOneWeight) {
  struct Fall {
    qreal r;
    QSize kachel, schmal;
    int linie;
  };
  const Fall faelle[] = {
      {2.0, {136, 144}, {64, 144}, 2},
      {1.5, {102, 108}, {48, 108}, 2},
  };
  for (const Fall& f : faelle) {
    Kacheln k;
    k.bauen(36, f.r);
    const QImage& m = k.kachel('M');
    ASSERT_EQ(m.size(), f.kachel) << f.r;
    ASSERT_EQ(k.schmal('M').size(), f.schmal) << f.r;
    const int unten = f.kachel.height() - 1;
    for (int i = 0; i < f.linie; ++i) {
      EXPECT_EQ(px(m, i, 60), kKastanienbraun) << f.r << " left line, column " << i;
      EXPECT_EQ(px(m, 30, i), kKastanienbraun) << f.r << " top line, row " << i;
      EXPECT_EQ(px(m, 30, unten - i), kKastanienbraun) << f.r << " bottom line, row " << unten - i;
    }
    EXPECT_EQ(px(m, f.linie, 60), kWeiss) << f.r;
    EXPECT_EQ(px(m, 30, f.linie), kWeiss) << f.r;
    EXPECT_EQ(px(m, 30, unten - f.linie), kWeiss) << f.r;
    EXPECT_EQ(px(m, f.kachel.width() - 1, 60), kWeiss) << f.r << ": the right line lies outside the tile";
  }
}

// ---------------------------------------------------------------- frames

class Dichtebild : public testing::Test {
protected:
  QImage malen(qreal r) {
    kacheln.bauen(36, r);
    QImage bild;
    fuerDichteVorbereiten(bild, kacheln, {990, 552}, r);
    zeichnen(bild, {scheibenAlphabete(), reihenfolge, 3, kacheln, textur}, zustand, vorrat);
    return bild;
  }

  Kacheln kacheln;
  QImage textur = [] {
    QImage t(96, 96, QImage::Format_RGB32);
    t.fill(kHolz);
    return t;
  }();
  Zustand zustand;
  Bildvorrat vorrat;
  std::string reihenfolge{kStandardReihenfolge};
};

struct Umriss {
  qreal r;
  int linie;
  int spalteLinks, spalteSchritt;  // column k spans spalteLinks + k * spalteSchritt ...
  int spalteRechts;                // ... to spalteRechts + k * spalteSchritt, exclusive
  int oben, unten;                 // the columns' top and bottom, bottom exclusive
  Rechteck achse;
};

const Umriss kUmrisse[] = {
    {2.0, 2, 90, 72, 162, 160, 944, {44, 532, 1936, 572}},
    {1.5, 2, 68, 54, 122, 120, 708, {33, 399, 1452, 429}},
};

TEST_F(Dichtebild, OutlinesLieAtTheDevicePositionsInLinesOfOneWeight) {
  for (const Umriss& u : kUmrisse) {
    SCOPED_TRACE(testing::Message() << "r = " << u.r);
    const QImage bild = malen(u.r);
    const int d = u.linie;
    for (int k = 0; k < 25; ++k) {
      const int links = u.spalteLinks + k * u.spalteSchritt;
      const int rechts = u.spalteRechts + k * u.spalteSchritt;
      for (int y = u.oben; y < u.unten; ++y)
        for (int i = 0; i < d; ++i) {
          ASSERT_EQ(px(bild, links + i, y), kMarineblau) << "column " << k << " left, y " << y;
          ASSERT_EQ(px(bild, rechts - 1 - i, y), kMarineblau) << "column " << k << " right, y " << y;
        }
      for (int y = u.oben + d; y < u.unten - d; ++y) {
        ASSERT_EQ(px(bild, links + d, y), kHolz) << "column " << k << " y " << y;
        ASSERT_EQ(px(bild, rechts - 1 - d, y), kHolz) << "column " << k << " y " << y;
      }
      for (int x = links; x < rechts; ++x) {
        ASSERT_EQ(px(bild, x, u.oben - 1), kWeiss) << "column " << k << " x " << x;
        ASSERT_EQ(px(bild, x, u.unten), kWeiss) << "column " << k << " x " << x;
        for (int i = 0; i < d; ++i) {
          ASSERT_EQ(px(bild, x, u.oben + i), kMarineblau) << "column " << k << " x " << x;
          ASSERT_EQ(px(bild, x, u.unten - 1 - i), kMarineblau) << "column " << k << " x " << x;
        }
      }
    }
    // The axle's stubs left and right of the columns.
    const Rechteck& a = u.achse;
    const int ende = u.spalteRechts + 24 * u.spalteSchritt;
    for (const int x : {a.links + d, u.spalteLinks - 1, ende, a.rechts - 1 - d}) {
      for (int i = 0; i < d; ++i) {
        EXPECT_EQ(px(bild, x, a.oben + i), kMarineblau) << "axle top, x " << x;
        EXPECT_EQ(px(bild, x, a.unten - 1 - i), kMarineblau) << "axle bottom, x " << x;
      }
      EXPECT_EQ(px(bild, x, a.oben - 1), kWeiss) << x;
      EXPECT_EQ(px(bild, x, a.unten), kWeiss) << x;
      for (int y = a.oben + d; y < a.unten - d; ++y) EXPECT_EQ(px(bild, x, y), kHolz) << x << "," << y;
    }
    for (int i = 0; i < d; ++i) {
      EXPECT_EQ(px(bild, a.links + i, (a.oben + a.unten) / 2), kMarineblau) << "axle left end";
      EXPECT_EQ(px(bild, a.rechts - 1 - i, (a.oben + a.unten) / 2), kMarineblau) << "axle right end";
    }
    EXPECT_EQ(px(bild, a.links - 1, (a.oben + a.unten) / 2), kWeiss);
    EXPECT_EQ(px(bild, a.rechts, (a.oben + a.unten) / 2), kWeiss);
  }
}

// Ratios Qt may pass besides 1.5 and 2, below 1 included: the same layout at
// its device positions, lines as thick as the ratio says, rows read as at 1.
TEST_F(Dichtebild, OtherRatiosKeepTheLayout) {
  for (const qreal r : {0.5, 1.25, 1.75, 3.0}) {
    SCOPED_TRACE(testing::Message() << "r = " << r);
    const Dichte d(r);
    const QImage bild = malen(r);
    ASSERT_EQ(bild.size(), QSize(d.px(990), d.px(552)));
    const int y = d.px(300);
    for (int i = 0; i < d.linie(); ++i) {
      EXPECT_EQ(px(bild, d.px(45) + i, y), kMarineblau) << "the first column's left line";
      EXPECT_EQ(px(bild, d.px(945) - 1 - i, y), kMarineblau) << "the last column's right line";
    }
    EXPECT_EQ(px(bild, d.px(45) + d.linie(), y), kHolz);
    EXPECT_EQ(px(bild, d.px(45) - 1, y), kWeiss);
    EXPECT_EQ(px(bild, d.px(945), y), kWeiss);
    EXPECT_EQ(zustand.eingang, std::string(25, 'A'));
    EXPECT_EQ(zustand.ausgang, "EEOCQOJPSLMFJWVNYMJRKSWPN");
  }
}

// Every visible row's strip begins and ends with its tile's maroon line, as
// many device rows thick as every other line, however hard the strip shrinks
// its tile: between two rows the separator is two lines thick throughout.
TEST_F(Dichtebild, EverySeparatorBetweenRowsHasOneThickness) {
  struct Fall {
    qreal r;
    int linie;
    int streifenLinks, schritt;  // strip k starts at streifenLinks + k * schritt
    std::vector<int> kanten;     // rows -7..7 and the bottom edge of row 7
  };
  const Fall faelle[] = {
      {2.0, 2, 94, 72, {162, 162, 182, 220, 275, 343, 423, 508, 596, 681, 761, 829, 884, 922, 942, 942}},
      {1.5, 2, 71, 54, {122, 122, 136, 165, 206, 258, 317, 381, 447, 511, 570, 622, 663, 692, 706, 706}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "r = " << f.r);
    const QImage bild = malen(f.r);
    for (int k = 0; k < 25; ++k) {
      const int x = f.streifenLinks + k * f.schritt + 1;  // left of every letter
      for (std::size_t n = 1; n + 2 < f.kanten.size(); ++n) {
        const int oben = f.kanten[n];
        const int unten = f.kanten[n + 1];
        for (int y = oben; y < unten; ++y) {
          const bool linie = y < oben + f.linie || y >= unten - f.linie;
          ASSERT_EQ(px(bild, x, y), linie ? kKastanienbraun : kHolz)
              << "column " << k << ", row " << static_cast<int>(n) - 7 << ", y " << y;
        }
      }
      EXPECT_EQ(px(bild, x - 2, 400), kHolz) << "wood left of strip " << k;
    }
  }
}

// Ink of the entry row, the text centred 40 logical pixels below the top.
struct Tinte {
  int links = 1 << 20, rechts = -1, oben = 1 << 20, unten = -1;
};

bool schwarz(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 160; }

Tinte tinteDerEingangszeile(const QImage& bild, int bis) {
  Tinte t;
  for (int y = 0; y < bis; ++y)
    for (int x = bild.width() / 4; x < bild.width(); ++x)
      if (schwarz(px(bild, x, y))) {
        t.links = std::min(t.links, x);
        t.rechts = std::max(t.rechts, x);
        t.oben = std::min(t.oben, y);
        t.unten = std::max(t.unten, y);
      }
  return t;
}

// A row text stretched from the logical frame repeats its pixels: device
// neighbours that fall into one logical pixel would be equal throughout. Laid
// out at the device's size, the glyphs' edges fall between them.
TEST_F(Dichtebild, RowTextIsDrawnAtTheDeviceSizeNotStretched) {
  const QImage eins = malen(1.0);
  const Tinte t1 = tinteDerEingangszeile(eins, 80);
  ASSERT_GE(t1.rechts, 0);
  for (const qreal r : {2.0, 1.5}) {
    SCOPED_TRACE(testing::Message() << "r = " << r);
    const QImage bild = malen(r);
    const Dichte d(r);
    const Tinte t = tinteDerEingangszeile(bild, d.px(80));
    ASSERT_GE(t.rechts, 0);
    // The font's pixel size is rounded (40.5 to 41 at 1.5), and the ink with it.
    const double massstab = d.schrift(kBildSchriftPixel) / double(kBildSchriftPixel);
    EXPECT_NEAR(t.unten - t.oben + 1, massstab * (t1.unten - t1.oben + 1), 2.5) << "ink height";
    EXPECT_NEAR(t.rechts - t.links + 1, massstab * (t1.rechts - t1.links + 1), 3 * r) << "ink width";
    EXPECT_NEAR((t.links + t.rechts) / 2.0, d.px(495), 3 * r) << "centred on W div 2";
    EXPECT_NEAR((t.oben + t.unten) / 2.0, d.px(40), 4 * r) << "centred 40 logical pixels from the top";

    int paare = 0, verschieden = 0;
    for (int y = t.oben; y <= t.unten; ++y)
      for (int x = t.links; x < t.rechts; ++x) {
        if (std::floor(x / r) != std::floor((x + 1) / r)) continue;
        ++paare;
        verschieden += px(bild, x, y) != px(bild, x + 1, y);
      }
    EXPECT_GT(verschieden, paare / 10) << "of " << paare << " neighbours within one logical pixel";
  }
}

// The wood keeps its 96 logical pixels: it repeats every 96r device pixels
// from the frame's top, and it is resampled smoothly, not pixel-repeated:
// down a column of wood it follows the texture's gradient at device steps.
TEST_F(Dichtebild, TheWoodIsResampledAndRepeatsEvery96LogicalPixels) {
  QImage verlauf(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) verlauf.setPixel(x, y, qRgb(128 + x, 4 + 2 * y, 77));
  textur = verlauf;
  for (const Umriss& u : kUmrisse) {
    SCOPED_TRACE(testing::Message() << "r = " << u.r);
    const QImage bild = malen(u.r);
    const int periode = Dichte(u.r).px(96);
    for (int k = 0; k < 25; ++k) {
      const int x = u.spalteLinks + k * u.spalteSchritt + u.linie;  // the wood between outline and strip
      int paare = 0, verschieden = 0;
      for (int y = u.oben + u.linie; y < u.unten - u.linie; ++y) {
        const int gruen = qGreen(px(bild, x, y));
        if (y + periode < u.unten - u.linie) {
          ASSERT_EQ(gruen, qGreen(px(bild, x, y + periode))) << "column " << k << ", y " << y;
        }
        // Texture row v lies at the device rows around (v + 0.5)r - 0.5.
        const double v = std::fmod((y + 0.5) / u.r - 0.5, 96.0);
        if (v > 0 && v < 95) {
          ASSERT_NEAR(gruen, 4 + 2 * v, 1.5) << "column " << k << ", y " << y;
        }
        if (std::floor(y / u.r) == std::floor((y + 1) / u.r)) {
          ++paare;
          verschieden += gruen != qGreen(px(bild, x, y + 1));
        }
      }
      EXPECT_GT(verschieden, paare * 9 / 10) << "column " << k << ": device rows within one texture row";
    }
  }
}

}  // namespace
}  // namespace zw
