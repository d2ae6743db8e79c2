// Where the cylinder lies in a paint box of W x H pixels. Computed afresh from
// the box's size wherever it is needed; the view draws by it, a click tests by it.
#pragma once

#include <optional>

#include "model/constants.h"

namespace zw {

struct Geometry {
  int width = 0;        // W
  int height = 0;       // H
  int columnWidth = 0;  // width of one disk column
  int margin = 0;       // x of the left edge of column 0
  int radius = 0;       // radius of the cylinder as drawn
  double middle = 0;    // centre line for the rows, H / 2.0
  int axle = 0;         // centre line for the axle, H div 2
  int disks = kDisks;   // columns, one a disk

  // For a cylinder of `disks` disks: the M-94 set's 25 unless told. More disks
  // share the same width in narrower columns.
  static constexpr Geometry forSize(int w, int h, int disks = kDisks) {
    Geometry g;
    g.width = w;
    g.height = h;
    g.disks = disks;
    g.columnWidth = (w - kMarginPixels) / disks;
    g.margin = (w - disks * g.columnWidth) / 2;
    g.radius = (h - 2 * kMarginPixels) / 2;
    g.middle = h / 2.0;
    g.axle = h / 2;
    return g;
  }

  // Column under pixel column x; the left edge line of column 0 and everything
  // right of the last column lie over no disk. The height plays no part.
  constexpr std::optional<int> columnAt(int x) const {
    const int d = x - margin;
    if (d <= 0 || columnWidth <= 0) return std::nullopt;
    const int k = d / columnWidth;
    if (k > disks - 1) return std::nullopt;
    return k;
  }
};

}  // namespace zw
