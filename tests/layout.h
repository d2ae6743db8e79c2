// The window's layout as the tests and benchmarks need it, in logical pixels.
// The sizes are those of resources/main_window.ui (window_test holds the
// window to them); where the disks lie follows from the paint box as the
// model computes it (model/geometry.h, its numbers checked by hand in
// tests/model/geometry_test.cpp).
#pragma once

#include "model/constants.h"
#include "model/geometry.h"

namespace zw::layout {

inline constexpr int kWindowWidth = 990;
inline constexpr int kWindowHeight = 671;
inline constexpr int kCanvasWidth = 990;  // the paint box, at the window's top left
inline constexpr int kCanvasHeight = 552;

inline constexpr Geometry kMal = Geometry::forSize(kCanvasWidth, kCanvasHeight);
inline constexpr int kColumnWidth = kMal.columnWidth;
inline constexpr int kMargin = kMal.margin;        // column 0's left edge line, over no disk
inline constexpr int kAxle = kMal.axle;            // a click at y <= kAxle turns a disk up
inline constexpr int kTop = kAxle / 2;             // a y in the upper half of the cylinder
inline constexpr int kBottom = kAxle + kAxle / 2;  // and one in the lower half

// x of the left edge line of disk column k, which takes x columnLeft(k) + 1
// to columnLeft(k + 1); columnLeft(kDisks) is the first x right of the disks.
constexpr int columnLeft(int k) { return kMargin + k * kColumnWidth; }
constexpr int columnMiddle(int k) { return columnLeft(k) + kColumnWidth / 2; }
inline constexpr int kRight = columnLeft(kDisks);

}  // namespace zw::layout
