// The numbers of the cylinder, in one place. Everything else names them.
#pragma once

#include <string_view>

namespace zw {

inline constexpr int kScheiben = 25;      // disks on the axle, one per column
inline constexpr int kBuchstaben = 26;    // letters on every disk
inline constexpr int kZeileOben = -7;     // first row a frame works through
inline constexpr int kZeileUnten = 7;     // last row a frame works through
inline constexpr int kMaxNachricht = 25;  // letters a message may hold, one per disk
inline constexpr std::string_view kStandardReihenfolge = "BCDEFGHIJKLMNOPQRSTUVWXYZ";

// Geometry of the drawn cylinder (pixels).
inline constexpr int kRandPixel = 80;         // margin above and below the cylinder; 80 in all left and right
inline constexpr int kTextMitteAbstand = 40;  // the reading-row texts are centred 40 pixels from top and bottom
inline constexpr int kAchsenHalbhoehe = 10;   // the axle is 20 pixels high

// Turning.
inline constexpr int kKlickMindestTempo = 4;  // a click always shows at least this many frames of motion
inline constexpr int kTempoMin = 0;           // the speed field's range
inline constexpr int kTempoMax = 10;
inline constexpr int kTauschRunden = 100;  // exchanges in one shuffle

}  // namespace zw
