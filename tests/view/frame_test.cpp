// Pixel facts of composed frames. Expected positions come from the cylinder's
// tables worked out by hand (edges, axle, columns) for the window's layout
// 990 x 552 (a = 36, x0 = 45, R = 196) and for 700 x 400 (a = 24, x0 = 50,
// R = 120). Where letter shapes would blur a fact, the tiles come from a
// painter of plain shapes instead of the letters.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <numbers>
#include <string>
#include <vector>

#include "model/alphabets.h"
#include "tests/frame_labels.h"
#include "tests/view/pixels.h"
#include "view/fonts.h"
#include "view/frame.h"
#include "view/raster.h"
#include "view/tiles.h"

namespace zw {
namespace {

using test::px;
using test::white;

constexpr QRgb kWood = 0xFFD2B25Eu;  // flat wood (210, 178, 94)
constexpr std::string_view kAllB = "BBBBBBBBBBBBBBBBBBBBBBBBB";
constexpr double kStep = std::numbers::pi / 14;

// Disk B at position 0, rows -7..7: L R X S P W N A B C E I G D J.

QImage flat(QRgb colour) {
  QImage t(96, 96, QImage::Format_RGB32);
  t.fill(colour);
  return t;
}

// A distinct colour per letter; where two letters overlap, the AND of both.
QRgb colour(char c) {
  const int i = c - 'A';
  return qRgb(0xC0 | i, 0xC0 | (25 - i), 0x80);
}

class Frame : public ::testing::Test {
protected:
  QImage paint(int w = 990, int h = 552) {
    QImage frame(w, h, QImage::Format_RGB32);
    frame.fill(kWhite);
    compose(frame, {diskAlphabets(), diskOrder, shift, tiles, texture, test::kGermanLabels}, state, cache);
    return frame;
  }

  // Tiles of one colour each, (2a - 4) x 2a, with no frame lines.
  static std::array<QImage, kLetters> solidTiles(int a, QRgb f) {
    std::array<QImage, kLetters> b;
    for (auto& k : b) {
      k = QImage(2 * a - 4, 2 * a, QImage::Format_RGB32);
      k.fill(f);
    }
    return b;
  }

  // Tiles of the test's own pictures, built for column width a as the
  // window builds its letters: letter c's tile is images[c - 'A'].
  static Tiles tilesOf(int a, const std::array<QImage, kLetters>& images) {
    Tiles t([images](char c, int, const Density&) { return images[static_cast<std::size_t>(c - 'A')]; });
    t.build(a);
    return t;
  }

  Tiles tiles;
  QImage texture = flat(kWood);
  State state;
  FrameCache cache;
  std::string diskOrder{kDefaultDiskOrder};
  std::int64_t shift = 3;
};

// ---------------------------------------------------------------- strips

struct Strip {
  int top;
  int bottom;                // exclusive
  std::string_view letters;  // letters whose colours AND together there
};

struct EdgesCase {
  const char* name;
  double offset;
  std::vector<Strip> strips;
};

TEST_F(Frame, StripEdgesAtRestAndOneStepEitherWay) {
  const EdgesCase cases[] = {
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
       -kStep,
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
       kStep,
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
  std::array<QImage, kLetters> images = solidTiles(36, kWhite);
  for (char c = 'A'; c <= 'Z'; ++c) images[static_cast<std::size_t>(c - 'A')].fill(colour(c));
  tiles = tilesOf(36, images);
  texture = flat(kWhite);
  diskOrder = kAllB;
  for (std::size_t k = 0; k < std::size(cases); ++k) state.turnOffsets[k + 4] = cases[k].offset;
  const QImage frame = paint();

  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto& f = cases[k];
    const int left = 45 + 36 * static_cast<int>(k + 4) + 2;
    for (const Strip& s : f.strips) {
      QRgb expected = kWhite;
      for (char c : s.letters) expected &= colour(c);
      for (int y = s.top; y < s.bottom; ++y)
        for (int x : {left, left + 16, left + 31})
          ASSERT_EQ(px(frame, x, y), expected)
              << f.name << ": strip " << s.top << ".." << s.bottom << " at " << x << "," << y;
    }
    EXPECT_EQ(px(frame, left + 16, 80), kNavy) << f.name;
    EXPECT_EQ(px(frame, left + 16, 471), kNavy) << f.name;
    EXPECT_EQ(px(frame, left - 1, 200), kWhite) << f.name << ": the strip starts 2 pixels into the column";
    EXPECT_EQ(px(frame, left + 32, 200), kWhite) << f.name << ": and ends 2 pixels before its right edge";
  }
}

// Rows -7 and 7 have zero height at rest; their letters (L and J on disk B) are
// black here and must leave no trace anywhere.
TEST_F(Frame, AZeroHeightStripDrawsNothing) {
  std::array<QImage, kLetters> images = solidTiles(36, kWhite);
  images['L' - 'A'].fill(kBlack);
  images['J' - 'A'].fill(kBlack);
  tiles = tilesOf(36, images);
  diskOrder = kAllB;
  const QImage frame = paint();
  for (int y = 80; y < 472; ++y)
    for (int x = 45; x < 945; ++x) ASSERT_NE(px(frame, x, y), kBlack) << x << "," << y;
}

// The tile's upper half is black. Upright, the black comes first; upside down
// (negative height), last. Spans of 72 rows into 10: target rows 0..4 take
// source rows 0..35; into 19: rows 0..9 take 0..36.
TEST_F(Frame, AStripWithBottomAboveTopIsUpsideDown) {
  struct Case {
    const char* name;
    double offset;
    char letter;
    int blackFrom, blackTo, woodFrom, woodTo;
  };
  const Case cases[] = {
      {"row 5 at rest, upright", 0.0, 'G', 442, 452, 452, 461},
      {"row 7 at +pi/14, upside down", kStep, 'J', 466, 471, 461, 466},
      {"row -7 at -pi/14, upside down", -kStep, 'L', 86, 91, 81, 86},
  };
  for (const auto& f : cases) {
    std::array<QImage, kLetters> images = solidTiles(36, kWhite);
    QImage& k = images[static_cast<std::size_t>(f.letter - 'A')];
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < k.width(); ++x) k.setPixel(x, y, kBlack);
    tiles = tilesOf(36, images);
    diskOrder = kAllB;
    state.turnOffsets[0] = f.offset;
    const QImage frame = paint();
    for (int y = f.blackFrom; y < f.blackTo; ++y) EXPECT_EQ(px(frame, 63, y), kBlack) << f.name << ", y " << y;
    for (int y = f.woodFrom; y < f.woodTo; ++y) EXPECT_EQ(px(frame, 63, y), kWood) << f.name << ", y " << y;
  }
}

// At -pi/14 rows -7 (L, upside down) and -5 (X) share y 81..90: L is black on
// the strip's left, X on its right, and both must show.
TEST_F(Frame, OverlappingStripsShowBothLetters) {
  std::array<QImage, kLetters> images = solidTiles(36, kWhite);
  for (int y = 0; y < 72; ++y) {
    for (int x = 2; x < 18; ++x) images['L' - 'A'].setPixel(x, y, kBlack);   // target columns 0..7
    for (int x = 52; x < 66; ++x) images['X' - 'A'].setPixel(x, y, kBlack);  // target columns 23..29
  }
  tiles = tilesOf(36, images);
  diskOrder = kAllB;
  state.turnOffsets[0] = -kStep;
  const QImage frame = paint();
  for (int y = 81; y < 91; ++y) {
    EXPECT_EQ(px(frame, 47 + 2, y), kBlack) << y;
    EXPECT_EQ(px(frame, 47 + 26, y), kBlack) << y;
    EXPECT_EQ(px(frame, 47 + 16, y), kWood) << y;
  }
}

// Real tiles on a wood whose red never drops below 128: the tiles' top and
// bottom frame lines stay maroon, and white leaves the wood as it is. Once on
// a made-up grain, once on the program's own texture.
TEST_F(Frame, MaroonSeparatorsOnWood) {
  QImage madeUp(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) madeUp.setPixel(x, y, qRgb(128 + (x * 7 + y * 3) % 128, 100 + y, 40 + x));
  const QImage real(QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp"));
  ASSERT_FALSE(real.isNull()) << "resources/texture.bmp";
  tiles.build(36);
  const std::vector<int> edges = {81, 91, 110, 137, 172, 211, 254, 298, 341, 380, 415, 442, 461, 471};
  for (const QImage& wood : {madeUp, real}) {
    texture = wood;
    const QImage frame = paint();
    const QImage comparison = wood.convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 25; ++k) {
      const int x = 45 + 36 * k + 3;  // left of every letter
      for (std::size_t n = 0; n + 1 < edges.size(); ++n) {
        EXPECT_EQ(px(frame, x, edges[n]), kMaroon) << "column " << k << ", y " << edges[n];
        EXPECT_EQ(px(frame, x, edges[n + 1] - 1), kMaroon) << "column " << k << ", y " << edges[n + 1] - 1;
        for (int y = edges[n] + 1; y < edges[n + 1] - 1; ++y)
          ASSERT_EQ(px(frame, x, y), px(comparison, x % 96, y % 96)) << "column " << k << ", y " << y;
      }
    }
  }
}

// ---------------------------------------------------------------- axle, columns, pattern

struct Layout {
  const char* name;
  int w, h;
  int axleLeft, axleTop, axleRight, axleBottom;  // the axle rectangle
  int x0, a, bottom;                             // columns: first x, width, bottom (exclusive)
};

const Layout kLayouts[] = {
    {"window layout", 990, 552, 22, 266, 968, 286, 45, 36, 472},
    {"700 x 400", 700, 400, 25, 190, 675, 210, 50, 24, 320},
};

TEST_F(Frame, TheAxleShowsAsTwoStubsOutsideTheColumns) {
  for (const Layout& l : kLayouts) {
    tiles.build(l.a);
    const QImage frame = paint(l.w, l.h);
    const int end = l.x0 + 25 * l.a;  // first x right of the columns
    const int middleY = (l.axleTop + l.axleBottom) / 2;
    for (int x : {l.axleLeft, l.axleRight - 1}) {
      EXPECT_EQ(px(frame, x, l.axleTop), kNavy) << l.name << " corner x " << x;
      EXPECT_EQ(px(frame, x, l.axleBottom - 1), kNavy) << l.name << " corner x " << x;
      EXPECT_EQ(px(frame, x, middleY), kNavy) << l.name << " side x " << x;
    }
    for (int x : {l.axleLeft + 1, l.x0 - 1, end, l.axleRight - 2}) {
      EXPECT_EQ(px(frame, x, l.axleTop), kNavy) << l.name << " top line x " << x;
      EXPECT_EQ(px(frame, x, l.axleBottom - 1), kNavy) << l.name << " bottom line x " << x;
      for (int y = l.axleTop + 1; y < l.axleBottom - 1; ++y)
        EXPECT_EQ(px(frame, x, y), kWood) << l.name << " " << x << "," << y;
      EXPECT_EQ(px(frame, x, l.axleTop - 1), kWhite) << l.name;
      EXPECT_EQ(px(frame, x, l.axleBottom), kWhite) << l.name;
    }
    EXPECT_EQ(px(frame, l.axleLeft - 1, middleY), kWhite) << l.name;
    EXPECT_EQ(px(frame, l.axleRight, middleY), kWhite) << l.name;
    // Inside the cylinder the columns lie over the axle.
    EXPECT_EQ(px(frame, l.x0, middleY), kNavy) << l.name;
    EXPECT_EQ(px(frame, end - 1, middleY), kNavy) << l.name;
    EXPECT_EQ(px(frame, l.x0 + 1, l.axleTop), kWood) << l.name;
  }
}

TEST_F(Frame, EveryColumnIsOutlinedNavyAndFilledWithWood) {
  for (const Layout& l : kLayouts) {
    tiles.build(l.a);
    const QImage frame = paint(l.w, l.h);
    for (int k = 0; k < 25; ++k) {
      const int left = l.x0 + k * l.a;
      const int right = left + l.a - 1;
      for (int y = 80; y < l.bottom; ++y) {
        ASSERT_EQ(px(frame, left, y), kNavy) << l.name << " column " << k << " y " << y;
        ASSERT_EQ(px(frame, right, y), kNavy) << l.name << " column " << k << " y " << y;
      }
      for (int y = 81; y < l.bottom - 1; ++y) {
        ASSERT_EQ(px(frame, left + 1, y), kWood) << l.name << " column " << k << " y " << y;
        ASSERT_EQ(px(frame, right - 1, y), kWood) << l.name << " column " << k << " y " << y;
      }
      for (int x = left; x <= right; ++x) {
        ASSERT_EQ(px(frame, x, 80), kNavy) << l.name << " x " << x;
        ASSERT_EQ(px(frame, x, l.bottom - 1), kNavy) << l.name << " x " << x;
        ASSERT_EQ(px(frame, x, 79), kWhite) << l.name << " x " << x;
        ASSERT_EQ(px(frame, x, l.bottom), kWhite) << l.name << " x " << x;
      }
    }
  }
}

// Each texture pixel its own colour: frame pixel (x, y) must show texture
// pixel (x mod 96, y mod 96), in the columns as in the axle stubs.
TEST_F(Frame, ThePatternIsAlignedToTheFramesTopLeft) {
  QImage pattern(96, 96, QImage::Format_ARGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) pattern.setPixel(x, y, qRgb(x * 2, y * 2, 77));
  texture = pattern;
  tiles.build(36);
  const QImage frame = paint();
  const auto expected = [](int x, int y) { return qRgb((x % 96) * 2, (y % 96) * 2, 77); };
  for (int k = 0; k < 25; ++k)
    for (int x : {45 + 36 * k + 1, 45 + 36 * k + 34})
      for (int y = 81; y < 471; ++y) ASSERT_EQ(px(frame, x, y), expected(x, y)) << x << "," << y;
  for (int x : {23, 44, 945, 966})
    for (int y = 267; y < 285; ++y) ASSERT_EQ(px(frame, x, y), expected(x, y)) << x << "," << y;
}

TEST_F(Frame, ATextureWithAColourTableFillsWithItsColours) {
  QImage indexed(96, 96, QImage::Format_Indexed8);
  indexed.setColorCount(2);
  indexed.setColor(0, qRgb(1, 2, 3));
  indexed.setColor(1, qRgb(200, 180, 90));
  indexed.fill(1);
  texture = indexed;
  tiles.build(36);
  const QImage frame = paint();
  EXPECT_EQ(px(frame, 46, 300), qRgb(200, 180, 90));
  EXPECT_EQ(px(frame, 30, 276), qRgb(200, 180, 90));
}

// ---------------------------------------------------------------- texts

struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  void add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool found() const { return right >= 0; }
  double middleX() const { return (left + right) / 2.0; }
};

bool blackInk(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 128; }
bool blueInk(QRgb p) { return qRed(p) == qGreen(p) && qBlue(p) == 255 && qRed(p) < 128; }

// Order 25 x B at position 0: the entry row is 25 A, the exit row with shift 4
// is 25 I; two very different widths, each centred on W div 2 by its own.
TEST_F(Frame, TextsStandCentredAboveAndBelowWithBlueLabelsAtTheFirstColumn) {
  struct Case {
    const char* name;
    int w, h, x0, a;
  };
  const Case cases[] = {{"window layout", 990, 552, 45, 36}, {"1200 x 500", 1200, 500, 50, 44}};
  const int height = QFontMetrics(frameFont()).height();
  for (const Case& l : cases) {
    tiles.build(l.a);
    diskOrder = kAllB;
    shift = 4;
    const QImage frame = paint(l.w, l.h);
    ASSERT_EQ(state.exitRow, std::string(25, 'I'));
    for (const int middle : {40, l.h - 40}) {
      Ink row, label;
      for (int y = middle - 40; y < middle + 40; ++y)
        for (int x = 0; x < l.w; ++x) {
          const QRgb p = px(frame, x, y);
          if (blackInk(p)) row.add(x, y);
          if (blueInk(p)) label.add(x, y);
        }
      ASSERT_TRUE(row.found()) << l.name << " " << middle;
      ASSERT_TRUE(label.found()) << l.name << " " << middle;
      EXPECT_NEAR(row.middleX(), l.w / 2, 3.0) << l.name << " " << middle;
      EXPECT_GE(row.top, middle - height / 2) << l.name << " " << middle;
      EXPECT_LT(row.bottom, middle - height / 2 + height) << l.name << " " << middle;
      EXPECT_NEAR(label.left, l.x0, 3) << l.name << " " << middle;
      EXPECT_GE(label.top, middle - height / 2) << l.name << " " << middle;
      EXPECT_LT(label.bottom, middle - height / 2 + height) << l.name << " " << middle;
      EXPECT_LT(label.right, row.left) << l.name << " " << middle << ": the label ends before the row";
    }
  }
}

// At 700 pixels the 25 A of the entry row reach under the label. The label
// comes later and its white ground covers the row there.
TEST_F(Frame, ALabelsWhiteGroundCoversTheRowBeneathIt) {
  const QFontMetrics fm(frameFont());
  const int box = fm.horizontalAdvance(QStringLiteral("Eingang"));
  const int top = 40 - fm.height() / 2;
  diskOrder = kAllB;
  tiles.build(24);
  const QImage frame = paint(700, 400);
  bool rowFound = false;
  for (int y = top; y < top + fm.height(); ++y) {
    for (int x = 50; x < 50 + box; ++x) ASSERT_FALSE(blackInk(px(frame, x, y))) << x << "," << y;
    for (int x = 50 + box; x < 350; ++x) rowFound = rowFound || blackInk(px(frame, x, y));
  }
  EXPECT_TRUE(rowFound);
}

// ---------------------------------------------------------------- reading rows

struct RowsCase {
  const char* name;
  std::string_view diskOrder;
  int positions;
  double offset;
  std::int64_t shift;
  std::string_view entryRow, exitRow;
};

TEST_F(Frame, AFrameRebuildsTheReadingRows) {
  const RowsCase cases[] = {
      {"start, shift 3", kDefaultDiskOrder, 0, 0.0, 3, "AAAAAAAAAAAAAAAAAAAAAAAAA", "EEOCQOJPSLMFJWVNYMJRKSWPN"},
      {"shift -3 raised to 23", kDefaultDiskOrder, 0, 0.0, 23, "AAAAAAAAAAAAAAAAAAAAAAAAA",
       "PWVXVMQTWWBEPSJFLWDFTOGRT"},
      {"shift 0", kDefaultDiskOrder, 0, 0.0, 0, "AAAAAAAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAAA"},
      {"shift 29 as 3", kDefaultDiskOrder, 0, 0.0, 29, "AAAAAAAAAAAAAAAAAAAAAAAAA", "EEOCQOJPSLMFJWVNYMJRKSWPN"},
      {"every position 1", kDefaultDiskOrder, 1, 0.0, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "IHMBUCEJKBSLIPHUOCYZHFRXB"},
      {"turn offsets play no part", kDefaultDiskOrder, 1, kStep / 2, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ",
       "IHMBUCEJKBSLIPHUOCYZHFRXB"},
      {"25 x B at position 25", kAllB, 25, 0.0, 3, "NNNNNNNNNNNNNNNNNNNNNNNNN", "CCCCCCCCCCCCCCCCCCCCCCCCC"},
      {"an order that is not usable draws the default", "ABC", 0, 0.0, 3, "AAAAAAAAAAAAAAAAAAAAAAAAA",
       "EEOCQOJPSLMFJWVNYMJRKSWPN"},
  };
  tiles.build(36);
  for (const auto& f : cases) {
    diskOrder = f.diskOrder;
    shift = f.shift;
    state.positions.fill(f.positions);
    state.turnOffsets.fill(f.offset);
    state.entryRow = "left over from before";
    state.exitRow = "left over";
    paint();
    EXPECT_EQ(state.entryRow, f.entryRow) << f.name;
    EXPECT_EQ(state.exitRow, f.exitRow) << f.name;
  }
}

TEST_F(Frame, AFrameInAnotherFormatComesBackAs32BitRgb) {
  tiles.build(36);
  QImage frame(990, 552, QImage::Format_ARGB32);
  frame.fill(Qt::transparent);
  compose(frame, {diskAlphabets(), diskOrder, shift, tiles, texture, test::kGermanLabels}, state, cache);
  ASSERT_EQ(frame.format(), QImage::Format_RGB32);
  EXPECT_EQ(px(frame, 45, 276), kNavy);
  EXPECT_EQ(px(frame, 5, 5), kWhite);
}

// Tiles made for another column width still go through the AND copy, and
// nothing reads outside them.
TEST_F(Frame, TilesOfAnotherSizeAreStillDrawnByTheSameRule) {
  std::array<QImage, kLetters> images = solidTiles(20, kBlack);
  tiles = tilesOf(20, images);
  const QImage frame = paint();
  EXPECT_EQ(px(frame, 47, 100), kBlack);  // the tile's 36 columns cover window columns 2..35
  EXPECT_EQ(px(frame, 47 + 31, 100), kWood);
  EXPECT_EQ(px(frame, 46, 100), kWood);
}

}  // namespace
}  // namespace zw
