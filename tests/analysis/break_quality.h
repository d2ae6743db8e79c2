// How well messages break: prose cleaned as a message, cut into messages of a
// given number of letters, each enciphered under a disk order drawn from a
// fixed seed, with one shift code or a row of its own for every line, then
// broken from the cipher text alone and with a probable word (6 to 9
// consecutive letters of the message, length and place drawn). A message
// counts as broken when the result shows its whole key: every place settled
// and right, and every code settled and right. Every settled place and code
// is counted too, and whether it is right: a place or code shown as known
// must be right. Shared by the quality test on the held-out text and
// analysis_break_quality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/breaker.h"
#include "tests/analysis/quality.h"

namespace zw::test {

struct BreakFigures {
  Share whole;         // messages whose whole key came out
  Share found;         // messages whose key the search held best, shown or not
  Share missed;        // of the others, those whose true key reads better than the one found
  Share settledRight;  // places shown as settled that hold the right disk
  Share shown;         // places shown as settled, of all places
  Share codeRight;     // codes shown as settled that are right
  Share kindRight;     // messages taken for what they are: one code, or a row per line
};

struct BreakQuality {
  std::size_t letters = 0;  // of each message
  bool perLine = false;     // the messages were written with a row per line
  BreakFigures withWord;
  BreakFigures alone;
  double seconds = 0;  // spent breaking, all messages
};

struct BreakShape {
  std::size_t letters = 0;
  std::size_t messages = 40;
  bool perLine = false;              // written with a row per line, else with one code
  LineRows rows = LineRows::decide;  // what the break is told
  bool withWord = true;              // broken with a word as well as alone
  const DiskSet* set = nullptr;      // written on this set, its letters only; the M-94 set when none
};

// Up to `shape.messages` messages spread evenly over the prose, of the letters
// the set carries.
BreakQuality measureBreaking(std::string_view prose, const BreakShape& shape, std::uint64_t seed);

// "50 letters: alone whole 31/40 (77.50 %), settled 950/1000 (95.00 %) of which wrong 0.00 %, ...; 1.2 s"
std::string describe(const BreakQuality& quality);

}  // namespace zw::test
