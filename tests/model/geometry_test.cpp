// Where the cylinder lies in paint boxes of several sizes, worked out by hand:
// at least 80 pixels of margin in all, 25 columns of whole pixels, centred.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace zw {
namespace {

struct GeometryCase {
  const char* name;
  int w, h;
  int columnWidth, margin, radius, axle;
  double middle;
};

TEST(Geometry, FromTheCanvasSize) {
  const GeometryCase cases[] = {
      {"the window's 990 x 552", 990, 552, 36, 45, 196, 276, 276.0},
      {"700 x 400", 700, 400, 24, 50, 120, 200, 200.0},
      {"1200 x 500", 1200, 500, 44, 50, 170, 250, 250.0},
      {"odd sizes: the rows centre on H / 2, the axle on H div 2", 991, 553, 36, 45, 196, 276, 276.5},
  };
  for (const GeometryCase& f : cases) {
    SCOPED_TRACE(f.name);
    const Geometry g = Geometry::forSize(f.w, f.h);
    EXPECT_EQ(g.columnWidth, f.columnWidth);
    EXPECT_EQ(g.margin, f.margin);
    EXPECT_EQ(g.radius, f.radius);
    EXPECT_EQ(g.axle, f.axle);
    EXPECT_EQ(g.middle, f.middle);
  }
}

// In the window's paint box, column k is drawn from x 45 + 36k to 80 + 36k.
// Each column's edge lines count as the column's, but for the left one of
// column 0; nothing left or right of the columns is a disk.
TEST(Geometry, ColumnUnderThePointer) {
  const Geometry g = Geometry::forSize(990, 552);
  const std::pair<int, std::optional<int>> cases[] = {
      {-1, std::nullopt}, {0, std::nullopt}, {45, std::nullopt},  {46, 0}, {80, 0}, {81, 1}, {116, 1},
      {117, 2},           {944, 24},         {945, std::nullopt},
  };
  for (const auto& [x, column] : cases) EXPECT_EQ(g.columnAt(x), column) << "x = " << x;
}

// Other sets share the same width: 36 columns of 25 pixels or 20 of 45, both from x 45.
TEST(Geometry, ASetOfOtherDisksSharesTheWidth) {
  const Geometry g36 = Geometry::forSize(990, 552, 36);
  EXPECT_EQ(g36.columnWidth, 25);
  EXPECT_EQ(g36.margin, 45);
  const std::pair<int, std::optional<int>> cases36[] = {{45, std::nullopt}, {46, 0}, {69, 0}, {70, 1}, {944, 35},
                                                        {945, std::nullopt}};
  for (const auto& [x, column] : cases36) EXPECT_EQ(g36.columnAt(x), column) << "36 disks, x = " << x;
  const Geometry g20 = Geometry::forSize(990, 552, 20);
  EXPECT_EQ(g20.columnWidth, 45);
  EXPECT_EQ(g20.margin, 45);
  EXPECT_EQ(g20.columnAt(944), 19);
  EXPECT_EQ(g20.columnAt(945), std::nullopt);
  const Geometry g50 = Geometry::forSize(990, 552, 50);
  EXPECT_EQ(g50.columnWidth, 18);
  EXPECT_EQ(g50.margin, 45);
}

}  // namespace
}  // namespace zw
