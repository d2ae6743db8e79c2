// How well messages break: prose cleaned as a message, cut into messages of a
// few lines, each enciphered under a disk order and shift code drawn from a
// fixed seed, then broken from the cipher text alone and with a probable word
// (8 to 14 consecutive letters of the message, length and place drawn).
// Shared by the quality test on the held-out text and analysis_break_quality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/analysis/quality.h"

namespace zw::test {

struct BreakQuality {
  std::size_t lines = 0;  // of each message
  Share withWord;         // messages whose whole order and shift code came out, given the word
  Share alone;            // the same from the cipher text alone
  double seconds = 0;     // spent breaking, all messages
};

// Up to `messages` messages of `lines` full lines each, spread evenly over the
// prose (consecutive lines each).
BreakQuality measureBreaking(std::string_view prose, std::size_t lines, std::size_t messages, std::uint64_t seed);

// "5 lines: with a word 39/40 (97.50 %), alone 37/40 (92.50 %), 1.2 s"
std::string describe(const BreakQuality& quality);

}  // namespace zw::test
