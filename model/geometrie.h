// Where the cylinder lies in a paint box of W x H pixels. Computed afresh from
// the box's size wherever it is needed; the view draws by it, a click tests by it.
#pragma once

#include <optional>

#include "model/konstanten.h"

namespace zw {

struct Geometrie {
  int breite = 0;         // W
  int hoehe = 0;          // H
  int spaltenbreite = 0;  // width of one disk column
  int rand = 0;           // x of the left edge of column 0
  int radius = 0;         // radius of the cylinder as drawn
  double mitte = 0;       // centre line for the rows, H / 2.0
  int achse = 0;          // centre line for the axle, H div 2

  static constexpr Geometrie aus(int w, int h) {
    Geometrie g;
    g.breite = w;
    g.hoehe = h;
    g.spaltenbreite = (w - kRandPixel) / kScheiben;
    g.rand = (w - kScheiben * g.spaltenbreite) / 2;
    g.radius = (h - 2 * kRandPixel) / 2;
    g.mitte = h / 2.0;
    g.achse = h / 2;
    return g;
  }

  // Column under pixel column x; the left edge line of column 0 and everything
  // right of the last column lie over no disk. The height plays no part.
  constexpr std::optional<int> spalteBei(int x) const {
    const int d = x - rand;
    if (d <= 0 || spaltenbreite <= 0) return std::nullopt;
    const int k = d / spaltenbreite;
    if (k > kScheiben - 1) return std::nullopt;
    return k;
  }
};

}  // namespace zw
