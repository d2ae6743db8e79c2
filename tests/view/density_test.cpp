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

#include "model/alphabets.h"
#include "tests/frame_labels.h"
#include "tests/view/pixels.h"
#include "view/density.h"
#include "view/fonts.h"
#include "view/frame.h"
#include "view/raster.h"

namespace zw {
namespace {

using test::px;
using test::white;

constexpr QRgb kWood = 0xFFD2B25Eu;  // flat wood (210, 178, 94)

// ---------------------------------------------------------------- the mapping

TEST(Density, MapsLogicalPixelsHalfUpAndLinesToWholePixels) {
  struct Case {
    qreal r;
    int w990, x45, line, fontPixels27, fontPixels43;
  };
  const Case cases[] = {
      {1.0, 990, 45, 1, 27, 43},   {1.25, 1238, 56, 1, 34, 54}, {1.5, 1485, 68, 2, 41, 65},
      {1.75, 1733, 79, 2, 47, 75}, {2.0, 1980, 90, 2, 54, 86},  {3.0, 2970, 135, 3, 81, 129},
  };
  for (const Case& f : cases) {
    const Density d(f.r);
    EXPECT_EQ(d.px(990), f.w990) << f.r;
    EXPECT_EQ(d.px(45), f.x45) << f.r;
    EXPECT_EQ(d.line(), f.line) << f.r;
    EXPECT_EQ(d.fontPixels(27), f.fontPixels27) << f.r;
    EXPECT_EQ(d.fontPixels(43), f.fontPixels43) << f.r;
  }
  // Half up shifts with the value, so at 1.5 every column edge (a half each
  // time) rounds the same way and every column is 54 device pixels wide;
  // halves to even would make them 53 and 55 by turns.
  for (int k = 0; k <= 25; ++k) EXPECT_EQ(Density(1.5).px(45 + 36 * k), 68 + 54 * k) << k;
  for (const qreal nonsense : {0.0, -2.0, std::nan("")}) EXPECT_EQ(Density(nonsense).ratio(), 1.0) << nonsense;
}

TEST(Density, TheFrameBufferHasTheDevicePixelsAndBuiltTilesFollowTheRatio) {
  Tiles tiles;
  QImage frame;
  prepareForDensity(frame, tiles, {990, 552}, 2.0);
  EXPECT_EQ(frame.size(), QSize(1980, 1104));
  EXPECT_EQ(frame.devicePixelRatio(), 2.0);
  EXPECT_EQ(frame.format(), QImage::Format_RGB32);
  EXPECT_FALSE(tiles.built()) << "tiles not yet built are left to the show";

  tiles.build(36);
  prepareForDensity(frame, tiles, {990, 552}, 1.25);
  EXPECT_EQ(frame.size(), QSize(1238, 690));
  EXPECT_EQ(tiles.density(), Density(1.25));
  EXPECT_EQ(tiles.columnWidth(), 36);
  EXPECT_EQ(tiles.tile('A').size(), QSize(85, 90));

  const qint64 key = tiles.narrow('A').cacheKey();
  const uchar* buffer = frame.constBits();
  prepareForDensity(frame, tiles, {990, 552}, 1.25);
  EXPECT_EQ(tiles.narrow('A').cacheKey(), key) << "tiles that fit are kept";
  EXPECT_EQ(frame.constBits(), buffer) << "a buffer that fits is kept";
}

// ---------------------------------------------------------------- the tiles

TEST(Density, TilesAreDrawnOnDevicePixelsWithLinesOfOneWeight) {
  struct Case {
    qreal r;
    QSize tile, narrow;
    int line;
  };
  const Case cases[] = {
      {2.0, {136, 144}, {64, 144}, 2},
      {1.5, {102, 108}, {48, 108}, 2},
  };
  for (const Case& f : cases) {
    Tiles k;
    k.build(36, f.r);
    const QImage& m = k.tile('M');
    ASSERT_EQ(m.size(), f.tile) << f.r;
    ASSERT_EQ(k.narrow('M').size(), f.narrow) << f.r;
    const int bottom = f.tile.height() - 1;
    for (int i = 0; i < f.line; ++i) {
      EXPECT_EQ(px(m, i, 60), kMaroon) << f.r << " left line, column " << i;
      EXPECT_EQ(px(m, 30, i), kMaroon) << f.r << " top line, row " << i;
      EXPECT_EQ(px(m, 30, bottom - i), kMaroon) << f.r << " bottom line, row " << bottom - i;
    }
    EXPECT_EQ(px(m, f.line, 60), kWhite) << f.r;
    EXPECT_EQ(px(m, 30, f.line), kWhite) << f.r;
    EXPECT_EQ(px(m, 30, bottom - f.line), kWhite) << f.r;
    EXPECT_EQ(px(m, f.tile.width() - 1, 60), kWhite) << f.r << ": the right line lies outside the tile";
  }
}

// ---------------------------------------------------------------- frames

class DensityFrame : public testing::Test {
protected:
  QImage paint(qreal r) {
    tiles.build(36, r);
    QImage frame;
    prepareForDensity(frame, tiles, {990, 552}, r);
    compose(frame, {diskAlphabets(), diskOrder, 3, tiles, texture, test::kGermanLabels}, state, cache);
    return frame;
  }

  Tiles tiles;
  QImage texture = [] {
    QImage t(96, 96, QImage::Format_RGB32);
    t.fill(kWood);
    return t;
  }();
  State state;
  FrameCache cache;
  std::string diskOrder{kDefaultDiskOrder};
};

struct Outline {
  qreal r;
  int line;
  int columnLeft, columnStep;  // column k spans columnLeft + k * columnStep ...
  int columnRight;             // ... to columnRight + k * columnStep, exclusive
  int top, bottom;             // the columns' top and bottom, bottom exclusive
  Rect axle;
};

const Outline kOutlines[] = {
    {2.0, 2, 90, 72, 162, 160, 944, {44, 532, 1936, 572}},
    {1.5, 2, 68, 54, 122, 120, 708, {33, 399, 1452, 429}},
};

TEST_F(DensityFrame, OutlinesLieAtTheDevicePositionsInLinesOfOneWeight) {
  for (const Outline& u : kOutlines) {
    SCOPED_TRACE(testing::Message() << "r = " << u.r);
    const QImage frame = paint(u.r);
    const int d = u.line;
    for (int k = 0; k < 25; ++k) {
      const int left = u.columnLeft + k * u.columnStep;
      const int right = u.columnRight + k * u.columnStep;
      for (int y = u.top; y < u.bottom; ++y)
        for (int i = 0; i < d; ++i) {
          ASSERT_EQ(px(frame, left + i, y), kNavy) << "column " << k << " left, y " << y;
          ASSERT_EQ(px(frame, right - 1 - i, y), kNavy) << "column " << k << " right, y " << y;
        }
      for (int y = u.top + d; y < u.bottom - d; ++y) {
        ASSERT_EQ(px(frame, left + d, y), kWood) << "column " << k << " y " << y;
        ASSERT_EQ(px(frame, right - 1 - d, y), kWood) << "column " << k << " y " << y;
      }
      for (int x = left; x < right; ++x) {
        ASSERT_EQ(px(frame, x, u.top - 1), kWhite) << "column " << k << " x " << x;
        ASSERT_EQ(px(frame, x, u.bottom), kWhite) << "column " << k << " x " << x;
        for (int i = 0; i < d; ++i) {
          ASSERT_EQ(px(frame, x, u.top + i), kNavy) << "column " << k << " x " << x;
          ASSERT_EQ(px(frame, x, u.bottom - 1 - i), kNavy) << "column " << k << " x " << x;
        }
      }
    }
    // The axle's stubs left and right of the columns.
    const Rect& a = u.axle;
    const int end = u.columnRight + 24 * u.columnStep;
    for (const int x : {a.left + d, u.columnLeft - 1, end, a.right - 1 - d}) {
      for (int i = 0; i < d; ++i) {
        EXPECT_EQ(px(frame, x, a.top + i), kNavy) << "axle top, x " << x;
        EXPECT_EQ(px(frame, x, a.bottom - 1 - i), kNavy) << "axle bottom, x " << x;
      }
      EXPECT_EQ(px(frame, x, a.top - 1), kWhite) << x;
      EXPECT_EQ(px(frame, x, a.bottom), kWhite) << x;
      for (int y = a.top + d; y < a.bottom - d; ++y) EXPECT_EQ(px(frame, x, y), kWood) << x << "," << y;
    }
    for (int i = 0; i < d; ++i) {
      EXPECT_EQ(px(frame, a.left + i, (a.top + a.bottom) / 2), kNavy) << "axle left end";
      EXPECT_EQ(px(frame, a.right - 1 - i, (a.top + a.bottom) / 2), kNavy) << "axle right end";
    }
    EXPECT_EQ(px(frame, a.left - 1, (a.top + a.bottom) / 2), kWhite);
    EXPECT_EQ(px(frame, a.right, (a.top + a.bottom) / 2), kWhite);
  }
}

// Ratios Qt may pass besides 1.5 and 2, below 1 included: the same layout at
// its device positions, lines as thick as the ratio says, rows read as at 1.
TEST_F(DensityFrame, OtherRatiosKeepTheLayout) {
  for (const qreal r : {0.5, 1.25, 1.75, 3.0}) {
    SCOPED_TRACE(testing::Message() << "r = " << r);
    const Density d(r);
    const QImage frame = paint(r);
    ASSERT_EQ(frame.size(), QSize(d.px(990), d.px(552)));
    const int y = d.px(300);
    for (int i = 0; i < d.line(); ++i) {
      EXPECT_EQ(px(frame, d.px(45) + i, y), kNavy) << "the first column's left line";
      EXPECT_EQ(px(frame, d.px(945) - 1 - i, y), kNavy) << "the last column's right line";
    }
    EXPECT_EQ(px(frame, d.px(45) + d.line(), y), kWood);
    EXPECT_EQ(px(frame, d.px(45) - 1, y), kWhite);
    EXPECT_EQ(px(frame, d.px(945), y), kWhite);
    EXPECT_EQ(state.entryRow, std::string(25, 'A'));
    EXPECT_EQ(state.exitRow, "EEOCQOJPSLMFJWVNYMJRKSWPN");
  }
}

// Every visible row's strip begins and ends with its tile's maroon line, as
// many device rows thick as every other line, however hard the strip shrinks
// its tile: between two rows the separator is two lines thick throughout.
TEST_F(DensityFrame, EverySeparatorBetweenRowsHasOneThickness) {
  struct Case {
    qreal r;
    int line;
    int stripLeft, step;     // strip k starts at stripLeft + k * step
    std::vector<int> edges;  // rows -7..7 and the bottom edge of row 7
  };
  const Case cases[] = {
      {2.0, 2, 94, 72, {162, 162, 182, 220, 275, 343, 423, 508, 596, 681, 761, 829, 884, 922, 942, 942}},
      {1.5, 2, 71, 54, {122, 122, 136, 165, 206, 258, 317, 381, 447, 511, 570, 622, 663, 692, 706, 706}},
  };
  for (const Case& f : cases) {
    SCOPED_TRACE(testing::Message() << "r = " << f.r);
    const QImage frame = paint(f.r);
    for (int k = 0; k < 25; ++k) {
      const int x = f.stripLeft + k * f.step + 1;  // left of every letter
      for (std::size_t n = 1; n + 2 < f.edges.size(); ++n) {
        const int top = f.edges[n];
        const int bottom = f.edges[n + 1];
        for (int y = top; y < bottom; ++y) {
          const bool line = y < top + f.line || y >= bottom - f.line;
          ASSERT_EQ(px(frame, x, y), line ? kMaroon : kWood)
              << "column " << k << ", row " << static_cast<int>(n) - 7 << ", y " << y;
        }
      }
      EXPECT_EQ(px(frame, x - 2, 400), kWood) << "wood left of strip " << k;
    }
  }
}

// Ink of the entry row, the text centred 40 logical pixels below the top.
struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

bool black(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 160; }

Ink entryRowInk(const QImage& frame, int endRow) {
  Ink t;
  for (int y = 0; y < endRow; ++y)
    for (int x = frame.width() / 4; x < frame.width(); ++x)
      if (black(px(frame, x, y))) {
        t.left = std::min(t.left, x);
        t.right = std::max(t.right, x);
        t.top = std::min(t.top, y);
        t.bottom = std::max(t.bottom, y);
      }
  return t;
}

// A row text stretched from the logical frame repeats its pixels: device
// neighbours that fall into one logical pixel would be equal throughout. Laid
// out at the device's size, the glyphs' edges fall between them.
TEST_F(DensityFrame, RowTextIsDrawnAtTheDeviceSizeNotStretched) {
  const QImage one = paint(1.0);
  const Ink t1 = entryRowInk(one, 80);
  ASSERT_GE(t1.right, 0);
  for (const qreal r : {2.0, 1.5}) {
    SCOPED_TRACE(testing::Message() << "r = " << r);
    const QImage frame = paint(r);
    const Density d(r);
    const Ink t = entryRowInk(frame, d.px(80));
    ASSERT_GE(t.right, 0);
    // The font's pixel size is rounded (40.5 to 41 at 1.5), and the ink with it.
    const double scale = d.fontPixels(kFrameFontPixels) / double(kFrameFontPixels);
    EXPECT_NEAR(t.bottom - t.top + 1, scale * (t1.bottom - t1.top + 1), 2.5) << "ink height";
    EXPECT_NEAR(t.right - t.left + 1, scale * (t1.right - t1.left + 1), 3 * r) << "ink width";
    EXPECT_NEAR((t.left + t.right) / 2.0, d.px(495), 3 * r) << "centred on W div 2";
    EXPECT_NEAR((t.top + t.bottom) / 2.0, d.px(40), 4 * r) << "centred 40 logical pixels from the top";

    int pairs = 0, different = 0;
    for (int y = t.top; y <= t.bottom; ++y)
      for (int x = t.left; x < t.right; ++x) {
        if (std::floor(x / r) != std::floor((x + 1) / r)) continue;
        ++pairs;
        different += px(frame, x, y) != px(frame, x + 1, y);
      }
    EXPECT_GT(different, pairs / 10) << "of " << pairs << " neighbours within one logical pixel";
  }
}

// The wood keeps its 96 logical pixels: it repeats every 96r device pixels
// from the frame's top, and it is resampled smoothly, not pixel-repeated:
// down a column of wood it follows the texture's gradient at device steps.
TEST_F(DensityFrame, TheWoodIsResampledAndRepeatsEvery96LogicalPixels) {
  QImage gradient(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) gradient.setPixel(x, y, qRgb(128 + x, 4 + 2 * y, 77));
  texture = gradient;
  for (const Outline& u : kOutlines) {
    SCOPED_TRACE(testing::Message() << "r = " << u.r);
    const QImage frame = paint(u.r);
    const int period = Density(u.r).px(96);
    for (int k = 0; k < 25; ++k) {
      const int x = u.columnLeft + k * u.columnStep + u.line;  // the wood between outline and strip
      int pairs = 0, different = 0;
      for (int y = u.top + u.line; y < u.bottom - u.line; ++y) {
        const int green = qGreen(px(frame, x, y));
        if (y + period < u.bottom - u.line) {
          ASSERT_EQ(green, qGreen(px(frame, x, y + period))) << "column " << k << ", y " << y;
        }
        // Texture row v lies at the device rows around (v + 0.5)r - 0.5.
        const double v = std::fmod((y + 0.5) / u.r - 0.5, 96.0);
        if (v > 0 && v < 95) {
          ASSERT_NEAR(green, 4 + 2 * v, 1.5) << "column " << k << ", y " << y;
        }
        if (std::floor(y / u.r) == std::floor((y + 1) / u.r)) {
          ++pairs;
          different += green != qGreen(px(frame, x, y + 1));
        }
      }
      EXPECT_GT(different, pairs * 9 / 10) << "column " << k << ": device rows within one texture row";
    }
  }
}

}  // namespace
}  // namespace zw
