// The wood texture that fills the axle and the disk columns: 96 x 96 pixels of
// light tan wood with thin grain streaks running horizontally, reduced to an
// 8-bit palette. Always the same picture: the random numbers come from a fixed seed.
#pragma once

#include "tools/image_formats.h"

namespace zw::tools {

inline constexpr int kWoodSize = 96;

// The colours before the reduction, rows top down.
std::vector<Rgb> woodColours();

// The texture as it is stored: 174 colours in a 256-entry table.
IndexedImage wood();

}  // namespace zw::tools
