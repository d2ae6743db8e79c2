// Where probable words can stand. A word is cleaned as a message is
// (capitals, A..Z only) and placed at every letter of the message under every
// code, running on across a line end as the text does: the letters of a line
// are followed by the next line's from place 0. Its letters then fall on
// consecutive places (past the last wrapping to place 0 of the next line); a
// placement stands when distinct disks can stand at the places it covers, each
// disk carrying the word's letters to the cipher letters below them (a
// matching of places to disks). Several words stand together when their
// placements agree under one code.
//
// Bounded cost. A word that stands at more than kMostPlacements places tells
// little and is not searched from (the search goes on as if it were not
// given); words with equal letters fold into one; and only the
// kMostCombinedWords longest words that tell something are combined, each at
// most kMostStartsPerCode ways under a code. Every word is still checked to
// stand somewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/break_trace.h"
#include "analysis/key.h"

namespace zw {

inline constexpr std::size_t kMostPlacements = 4096;
inline constexpr std::size_t kMostCombinedWords = 8;
inline constexpr std::size_t kMostStartsPerCode = 256;

// A start from narrowed places that can be matched: a disk that is the only
// one left at a place is taken from every other place of the `count`, the
// places the words leave free included. None when no matching exists.
std::optional<Start> startFrom(ShiftCode code, const Allowed& narrowed, PlaceMask places, int count);

struct Placement {
  std::size_t at = 0;  // index of its first letter in the message
  Start start;
};

// The standing placements of `word` (letters 0..25), at most `most` of them,
// the earliest first; whether there were more.
struct Placements {
  std::vector<Placement> found;
  bool more = false;
};
// Once `stop` is asked, the search ends with what it has.
Placements placementsOf(const Cipher& cipher, const std::vector<std::uint8_t>& word, std::size_t most, StopPoll& stop);

struct WordStarts {
  BreakStatus status = BreakStatus::broken;
  std::size_t word = 0;       // with wordStandsNowhere: an index into the words given
  std::vector<Start> starts;  // empty with status broken: no word tells anything, search as without words
};

// The starts the words give, or why there are none. `trace` hears every
// placement of the words combined.
WordStarts startsFromWords(const Cipher& cipher, const std::vector<std::vector<std::uint8_t>>& words, BreakTrace* trace,
                           StopPoll& stop);

}  // namespace zw
