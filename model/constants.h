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

// Sets of disks read from a file (model/disk_set.h): how many disks, and how
// many of the letters A..Z every disk of a set carries at least.
inline constexpr int kFewestSetDisks = 5;
inline constexpr int kMostSetDisks = 50;
inline constexpr int kFewestSetLetters = 20;

// Geometry of the drawn cylinder (pixels).
inline constexpr int kMarginPixels = 80;      // margin above and below the cylinder; left and right at least 80 in all
inline constexpr int kTextCentreOffset = 40;  // the reading-row texts are centred 40 pixels from top and bottom
inline constexpr int kAxleHalfHeight = 10;    // the axle is 20 pixels high

// Turning.
// The speed a click steps at when the speed field asks for less (speed 4
// shows five frames of motion); a larger speed it takes as it stands.
inline constexpr int kClickMinSpeed = 4;
// The speed field's range: its start, the limits of its arrows, and what it
// clamps a typed number to once it loses the focus. Until then clicks and runs
// take the number as typed; a text that is no number reads as kMinSpeed.
inline constexpr int kMinSpeed = 0;
inline constexpr int kMaxSpeed = 10;
inline constexpr int kSwapsPerShuffle = 100;  // exchanges in one shuffle

}  // namespace zw
