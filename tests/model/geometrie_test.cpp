// Where the cylinder lies in paint boxes of several sizes, worked out by hand:
// 80 pixels of margin in all, 25 columns of whole pixels, centred.
#include "model/geometrie.h"

#include <gtest/gtest.h>

#include <optional>

namespace zw {
namespace {

struct Lagefall {
  const char* name;
  int w, h;
  int spaltenbreite, rand, radius, achse;
  double mitte;
};

TEST(Geometrie, AusDerGroesseDerMalflaeche) {
  const Lagefall faelle[] = {
      {"the window's 990 x 552", 990, 552, 36, 45, 196, 276, 276.0},
      {"700 x 400", 700, 400, 24, 50, 120, 200, 200.0},
      {"1200 x 500", 1200, 500, 44, 50, 170, 250, 250.0},
      {"odd sizes: the rows centre on H / 2, the axle on H div 2", 991, 553, 36, 45, 196, 276, 276.5},
  };
  for (const Lagefall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Geometrie g = Geometrie::aus(f.w, f.h);
    EXPECT_EQ(g.spaltenbreite, f.spaltenbreite);
    EXPECT_EQ(g.rand, f.rand);
    EXPECT_EQ(g.radius, f.radius);
    EXPECT_EQ(g.achse, f.achse);
    EXPECT_EQ(g.mitte, f.mitte);
  }
}

// In the window's paint box, column k is drawn from x 45 + 36k to 80 + 36k.
// Each column's edge lines count as the column's, but for the left one of
// column 0; nothing left or right of the columns is a disk.
TEST(Geometrie, SpalteUnterDemZeiger) {
  const Geometrie g = Geometrie::aus(990, 552);
  const std::pair<int, std::optional<int>> faelle[] = {
      {-1, std::nullopt}, {0, std::nullopt}, {45, std::nullopt},  {46, 0}, {80, 0}, {81, 1}, {116, 1},
      {117, 2},           {944, 24},         {945, std::nullopt},
  };
  for (const auto& [x, spalte] : faelle) EXPECT_EQ(g.spalteBei(x), spalte) << "x = " << x;
}

}  // namespace
}  // namespace zw
