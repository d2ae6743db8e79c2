// The numbers of the cylinder, in one place. Everything else names them.
#pragma once

#include <string_view>

namespace zw {

inline constexpr int kDisks = 25;       // disks on the axle, one per column
inline constexpr int kLetters = 26;     // letters on every disk
inline constexpr int kTopRow = -7;      // first row a frame works through
inline constexpr int kBottomRow = 7;    // last row a frame works through
inline constexpr int kMaxMessage = 25;  // letters a message may hold, one per disk
inline constexpr std::string_view kDefaultDiskOrder = "BCDEFGHIJKLMNOPQRSTUVWXYZ";

// Geometry of the drawn cylinder (pixels).
inline constexpr int kMarginPixels = 80;      // margin above and below the cylinder; 80 in all left and right
inline constexpr int kTextCentreOffset = 40;  // the reading-row texts are centred 40 pixels from top and bottom
inline constexpr int kAxleHalfHeight = 10;    // the axle is 20 pixels high

// Turning.
inline constexpr int kClickMinSpeed = 4;  // a click always shows at least this many frames of motion
inline constexpr int kMinSpeed = 0;       // the speed field's range
inline constexpr int kMaxSpeed = 10;
inline constexpr int kSwapsPerShuffle = 100;  // exchanges in one shuffle

}  // namespace zw
