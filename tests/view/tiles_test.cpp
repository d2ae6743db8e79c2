// The letter tiles: the program's own, drawn to size with their frame lines,
// and the narrow forms made from whatever a painter draws.
#include <gtest/gtest.h>

#include <QImage>
#include <utility>
#include <vector>

#include "tests/view/pixels.h"
#include "view/density.h"
#include "view/frame.h"
#include "view/raster.h"
#include "view/tiles.h"

namespace zw {
namespace {

using test::px;
using test::white;

TEST(Tiles, AreBuiltToSizeWithFrameLinesLeftTopAndBottom) {
  Tiles k;
  EXPECT_FALSE(k.built());
  k.build(36);
  ASSERT_TRUE(k.built());
  const QImage& m = k.tile('M');
  ASSERT_EQ(m.size(), QSize(68, 72));
  EXPECT_EQ(px(m, 0, 40), kMaroon);
  EXPECT_EQ(px(m, 30, 0), kMaroon);
  EXPECT_EQ(px(m, 30, 71), kMaroon);
  EXPECT_EQ(px(m, 67, 40), kWhite);  // the right line lies outside the tile
  EXPECT_EQ(px(m, 1, 40), kWhite);
  // The letter is black and sits around (a, a).
  bool black = false;
  for (int y = 30; y < 42; ++y)
    for (int x = 30; x < 42; ++x) black = black || px(m, x, y) == kBlack;
  EXPECT_TRUE(black);

  // A build replaces what was there: a width with no room for a tile leaves
  // none, rather than the old ones made for another width.
  k.build(2);
  EXPECT_FALSE(k.built());
  EXPECT_EQ(k.columnWidth(), 2);
  EXPECT_TRUE(k.tile('M').isNull());
  EXPECT_TRUE(k.narrow('M').isNull());
}

// The tile window reaches two columns past the tile's right edge. What lies
// there is white; reading on into the next row would bring in that row's
// left frame line, here black.
TEST(Tiles, TheWindowPastTheRightEdgeAddsNothing) {
  const int a = 36;
  Tiles k([](char, int columnWidth, const Density&) {
    QImage b = white(2 * columnWidth - 4, 2 * columnWidth);
    for (int y = 0; y < b.height(); ++y) b.setPixel(0, y, kBlack);
    return b;
  });
  k.build(a);
  const QImage& narrow = k.narrow('Q');
  ASSERT_EQ(narrow.size(), QSize(a - 4, 2 * a));
  for (int y = 0; y < 2 * a; ++y)
    for (int x = 0; x < a - 4; ++x) ASSERT_EQ(px(narrow, x, y), kWhite) << x << "," << y;
}

// Tiles drawn anew for another density come from the same painter, asked for
// the new ratio.
TEST(Tiles, ARebuildForAnotherDensityAsksTheSamePainter) {
  std::vector<std::pair<int, qreal>> asked;
  Tiles k([&asked](char letter, int columnWidth, const Density& d) {
    if (letter == 'A') asked.emplace_back(columnWidth, d.ratio());
    QImage b(d.px(2 * columnWidth - 4), d.px(2 * columnWidth), QImage::Format_RGB32);
    b.fill(letter == 'K' ? kNavy : kWhite);
    return b;
  });
  k.build(36);
  QImage frame;
  prepareForDensity(frame, k, {990, 552}, 2.0);
  const std::vector<std::pair<int, qreal>> expected = {{36, 1.0}, {36, 2.0}};
  EXPECT_EQ(asked, expected);
  ASSERT_EQ(k.tile('K').size(), QSize(136, 144));
  EXPECT_EQ(px(k.tile('K'), 100, 100), kNavy);
  ASSERT_EQ(k.narrow('K').size(), QSize(64, 144));
  EXPECT_EQ(px(k.narrow('K'), 10, 10), kNavy);
  EXPECT_EQ(px(k.narrow('J'), 10, 10), kWhite);
}

}  // namespace
}  // namespace zw
