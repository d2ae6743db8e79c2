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

}  // namespace
}  // namespace zw
