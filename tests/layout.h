// The window's layout as the tests and benchmarks need it, in logical pixels.
// The sizes are those of resources/hauptfenster.ui (fenster_test holds the
// window to them); where the disks lie follows from the paint box as the
// model computes it (model/geometrie.h, its numbers checked by hand in
// tests/model/geometrie_test.cpp).
#pragma once

#include "model/geometrie.h"
#include "model/konstanten.h"

namespace zw::layout {

inline constexpr int kFensterBreite = 990;
inline constexpr int kFensterHoehe = 671;
inline constexpr int kMalBreite = 990;  // the paint box, at the window's top left
inline constexpr int kMalHoehe = 552;

inline constexpr Geometrie kMal = Geometrie::aus(kMalBreite, kMalHoehe);
inline constexpr int kSpaltenbreite = kMal.spaltenbreite;
inline constexpr int kRand = kMal.rand;             // column 0's left edge line, over no disk
inline constexpr int kAchse = kMal.achse;           // a click at y <= kAchse turns a disk up
inline constexpr int kOben = kAchse / 2;            // a y in the upper half of the cylinder
inline constexpr int kUnten = kAchse + kAchse / 2;  // and one in the lower half

// x of the left edge line of disk column k, which takes x spalteLinks(k) + 1
// to spalteLinks(k + 1); spalteLinks(kScheiben) is the first x right of the disks.
constexpr int spalteLinks(int k) { return kRand + k * kSpaltenbreite; }
constexpr int spalteMitte(int k) { return spalteLinks(k) + kSpaltenbreite / 2; }
inline constexpr int kRechts = spalteLinks(kScheiben);

}  // namespace zw::layout
