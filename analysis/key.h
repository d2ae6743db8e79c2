// The words the parts of a break share: disk orders as the search holds them,
// sets of disks and places as bit masks, the message's letters, and a start:
// a shift code with the disks the probable words leave at each place. The
// search's parts are placements.h (the words), beam_search.h (orders grown
// place by place), local_search.h (whole orders made better) and
// certainty.h (which places the message settles); breaker.cpp runs them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/shift_code.h"

namespace zw {

inline constexpr int kPlaces = kDisks;

using DiskMask = std::uint32_t;   // bit d: disk d (0..24, disk B..Z)
using PlaceMask = std::uint32_t;  // bit k: place k
inline constexpr DiskMask kEveryDisk = (DiskMask{1} << kDisks) - 1;
inline constexpr PlaceMask kEveryPlace = (PlaceMask{1} << kPlaces) - 1;
constexpr DiskMask diskBit(int disk) { return DiskMask{1} << disk; }
constexpr PlaceMask placeBit(int place) { return PlaceMask{1} << place; }

using Order = std::array<std::int8_t, kPlaces>;  // disk 0..24 at each place
using Allowed = std::array<DiskMask, kPlaces>;   // disks that may stand at each place

// A text's costs summed per language, small enough for a partial order.
using Costs = LetterCosts;
constexpr Cost cheaper(const Costs& costs) { return *std::min_element(costs.begin(), costs.end()); }
// `total` with `now` in place of `was`, language by language.
constexpr void change(Costs& total, const Costs& now, const Costs& was = {}) {
  for (std::size_t language = 0; language < kLanguageCount; ++language)
    total[language] += now[language] - was[language];
}

// A shift code and the disks allowed at each
// place: all of them for the cipher text alone, those a placement of the
// words leaves otherwise.
struct Start {
  ShiftCode code;
  Allowed allowed{};
  PlaceMask narrowed = 0;  // places whose disks the words narrowed
  PlaceMask fixed = 0;     // places the words fix to one disk
  int first = 0;           // the place a search decides first

  static Start open(ShiftCode code) {
    Start start{code, {}, 0, 0, 0};
    start.allowed.fill(kEveryDisk);
    return start;
  }
};

struct Cipher {
  std::vector<std::uint8_t> letters;  // all of them, 0..25
  std::size_t searched = 0;           // the first letters the search reads

  // Lines of kPlaces among the letters searched, the last maybe shorter.
  std::size_t searchedLines() const { return (searched + kPlaces - 1) / kPlaces; }
};

// A key as the search holds it: a complete order, and the rows the lines were
// written off: one code for every line, or one for each line read.
struct Key {
  Order order{};
  LineCodes codes;

  bool perLine() const { return codes.size() > 1; }
  ShiftCode codeOf(std::size_t line) const { return codes[perLine() ? line : 0]; }
  friend auto operator<=>(const Key&, const Key&) = default;
};

// kDisks characters: the disk letter at each place in `decided`, the unknown
// mark elsewhere.
std::string orderText(const Order& order, PlaceMask decided = kEveryPlace, char unknown = '?');

// The letters (0..25) of a text, cleaned as a message is.
std::vector<std::uint8_t> lettersOf(std::string_view text);

}  // namespace zw
