// The wood texture that fills the axle and the disk columns: 96 x 96 pixels of
// light tan wood with thin grain streaks running horizontally, reduced to an
// 8-bit palette. Always the same picture: the random numbers come from a fixed seed.
#pragma once

#include "tools/bildformate.h"

namespace zw::werkzeug {

inline constexpr int kHolzSeite = 96;

// The colours before the reduction, rows top down.
std::vector<Rgb> holzFarben();

// The texture as it is stored: 174 colours in a 256-entry table.
Indexbild holz();

}  // namespace zw::werkzeug
