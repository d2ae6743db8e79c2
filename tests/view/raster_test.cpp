// The pixel primitives on tiny pictures: the shrink rule, the AND copies, the
// pattern and the outlined rectangle.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "tests/view/pixels.h"
#include "view/raster.h"

namespace zw {
namespace {

using test::px;
using test::white;

struct SpanCase {
  const char* name;
  int j, n, s;
  int begin, end;
};

TEST(Span, FollowsTheFloorRuleAndNeverComesOutEmpty) {
  const SpanCase cases[] = {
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
  for (const auto& f : cases) {
    const Span sp = span(f.j, f.n, f.s);
    EXPECT_EQ(sp.begin, f.begin) << f.name;
    EXPECT_EQ(sp.end, f.end) << f.name;
  }
}

// A one-pixel black line in a 1 x 72 source: after the shrink it must still be
// black in the one target row whose range holds it, and nowhere else.
TEST(AndBlit, ShrinkingKeepsAThinLineInExactlyOneRow) {
  struct Case {
    int sourceRow;
    int targetRow;
  };
  const Case cases[] = {{0, 0}, {6, 0}, {7, 1}, {35, 4}, {36, 5}, {63, 8}, {71, 9}};
  for (const auto& f : cases) {
    QImage source = white(1, 72);
    source.setPixel(0, f.sourceRow, kBlack);
    QImage target = white(1, 10);
    andBlit(target, {0, 0, 1, 10}, source, {0, 0, 1, 72});
    for (int y = 0; y < 10; ++y)
      EXPECT_EQ(px(target, 0, y), y == f.targetRow ? kBlack : kWhite) << "source row " << f.sourceRow << ", y " << y;
  }
}

TEST(AndBlit, ShrinkingAcrossKeepsAThinColumn) {
  QImage source = white(70, 1);
  source.setPixel(2 + 16, 0, kBlack);  // window column 16 falls into target column 7
  QImage target = white(32, 1);
  andBlit(target, {0, 0, 32, 1}, source, {2, 0, 70, 1});
  for (int x = 0; x < 32; ++x) EXPECT_EQ(px(target, x, 0), x == 7 ? kBlack : kWhite) << x;
}

TEST(AndBlit, StoresSourceAndTarget) {
  QImage source = white(2, 1);
  source.setPixel(0, 0, 0xFF0F0F0Fu);
  QImage target(2, 1, QImage::Format_RGB32);
  target.fill(0xFF3C3C3Cu);
  andBlit(target, {0, 0, 2, 1}, source, {0, 0, 2, 1});
  EXPECT_EQ(px(target, 0, 0), 0xFF0C0C0Cu);
  EXPECT_EQ(px(target, 1, 0), 0xFF3C3C3Cu);  // white leaves the target as it was
}

TEST(AndBlit, BottomAboveTopDrawsUpsideDown) {
  QImage source = white(1, 4);
  source.setPixel(0, 0, kBlack);
  QImage target = white(1, 6);
  andBlit(target, {0, 5, 1, 1}, source, {0, 0, 1, 4});  // rows 1..4, mirrored
  EXPECT_EQ(px(target, 0, 0), kWhite);
  EXPECT_EQ(px(target, 0, 1), kWhite);
  EXPECT_EQ(px(target, 0, 3), kWhite);
  EXPECT_EQ(px(target, 0, 4), kBlack);
  EXPECT_EQ(px(target, 0, 5), kWhite);
}

TEST(AndBlit, ZeroHeightAndZeroWidthDrawNothing) {
  QImage black(4, 4, QImage::Format_RGB32);
  black.fill(kBlack);
  QImage target = white(4, 4);
  andBlit(target, {0, 2, 4, 2}, black, {0, 0, 4, 4});
  andBlit(target, {2, 0, 2, 4}, black, {0, 0, 4, 4});
  andBlitVertical(target, 0, 3, 3, black);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(px(target, x, y), kWhite);
}

// The target may lie partly outside the picture; only the inside is drawn.
TEST(AndBlit, ClipsToTheTarget) {
  QImage black(8, 8, QImage::Format_RGB32);
  black.fill(kBlack);
  QImage target = white(4, 4);
  andBlit(target, {-3, -3, 2, 2}, black, {0, 0, 8, 8});
  andBlitVertical(target, 3, 2, 9, black);
  EXPECT_EQ(px(target, 1, 1), kBlack);
  EXPECT_EQ(px(target, 2, 1), kWhite);
  EXPECT_EQ(px(target, 3, 3), kBlack);
  EXPECT_EQ(px(target, 3, 1), kWhite);
}

TEST(AndBlitVertical, ShrinksDownwardsByTheSameRule) {
  QImage source = white(3, 72);
  source.setPixel(1, 36, kBlack);
  QImage target = white(5, 12);
  andBlitVertical(target, 1, 1, 11, source);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(px(target, x, y), x == 2 && y == 6 ? kBlack : kWhite) << x << "," << y;
}

TEST(InkPerRow, FindsTheColumnsThatAreNotWhite) {
  QImage image = white(6, 4);
  image.setPixel(2, 1, kBlack);
  image.setPixel(0, 2, kMaroon);
  image.setPixel(5, 2, 0xFFFEFFFFu);  // nearly white is not white
  image.setPixel(3, 3, kBlack);
  image.setPixel(4, 3, kBlack);
  const std::vector<Span> ink = inkPerRow(image);
  ASSERT_EQ(ink.size(), 4u);
  const Span expected[] = {{0, 0}, {2, 3}, {0, 6}, {3, 5}};
  for (std::size_t y = 0; y < 4; ++y) {
    EXPECT_EQ(ink[y].begin, expected[y].begin) << y;
    EXPECT_EQ(ink[y].end, expected[y].end) << y;
  }
}

// Skipping the white of each row must change nothing: the result is the plain
// copy's, upright and upside down, inside the picture and cut by its edges.
TEST(AndBlitRows, GivesThePlainCopysPixels) {
  QImage source = white(5, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x * 3 + y * 5) % 4 == 0 && y != 3) source.setPixel(x, y, qRgb(40 * x, 30 * y, 200));
  const std::vector<Span> ink = inkPerRow(source);
  struct Case {
    const char* name;
    int left, top, bottom;
  };
  const Case cases[] = {
      {"upright", 2, 1, 8},
      {"upside down", 2, 8, 1},
      {"cut left and top", -2, -3, 4},
      {"cut right", 6, 2, 9},
      {"upside down, cut at the bottom", 3, 10, 3},
  };
  for (const Case& f : cases) {
    QImage expected(9, 9, QImage::Format_RGB32);
    expected.fill(0xFFC8B48Cu);
    QImage result = expected.copy();
    andBlitVertical(expected, f.left, f.top, f.bottom, source);
    andBlitRows(result, f.left, f.top, f.bottom, source, ink);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(px(result, x, y), px(expected, x, y)) << f.name << " at " << x << "," << y;
  }
}

TEST(Pattern, IsAlignedToTheTargetsTopLeftCorner) {
  QImage texture(4, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) texture.setPixel(x, y, qRgb(x * 10, y * 10, 5));
  Pattern m;
  m.prepare(texture, 12);
  QImage target = white(12, 8);
  fillPattern(target, {5, 2, 11, 7}, m);
  EXPECT_EQ(px(target, 5, 2), qRgb(10, 20, 5));
  EXPECT_EQ(px(target, 10, 6), qRgb(20, 0, 5));
  EXPECT_EQ(px(target, 8, 3), qRgb(0, 0, 5));
  EXPECT_EQ(px(target, 4, 2), kWhite);
  EXPECT_EQ(px(target, 11, 6), kWhite);
  EXPECT_EQ(px(target, 5, 7), kWhite);
}

TEST(Pattern, FollowsAChangedTexture) {
  QImage texture(2, 2, QImage::Format_RGB32);
  texture.fill(qRgb(1, 2, 3));
  Pattern m;
  m.prepare(texture, 4);
  texture.fill(qRgb(7, 8, 9));
  m.prepare(texture, 4);
  QImage target = white(4, 4);
  fillPattern(target, {0, 0, 4, 4}, m);
  EXPECT_EQ(px(target, 3, 3), qRgb(7, 8, 9));
}

// Lines one pixel thin, and two thick as on a screen of ratio 2.
TEST(FilledRect, OutlinesTheOutermostPixelsAndFillsTheInside) {
  QImage texture(1, 1, QImage::Format_RGB32);
  texture.fill(qRgb(200, 150, 100));
  Pattern m;
  m.prepare(texture, 10);
  for (const int d : {1, 2}) {
    QImage target = white(10, 10);
    filledRect(target, {2, 3, 7, 9}, kNavy, m, d);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= 2 && x < 7 && y >= 3 && y < 9;
        const bool onOutline = inside && (x < 2 + d || x >= 7 - d || y < 3 + d || y >= 9 - d);
        const QRgb expected = !inside ? kWhite : onOutline ? kNavy : qRgb(200, 150, 100);
        EXPECT_EQ(px(target, x, y), expected) << "line " << d << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace zw
