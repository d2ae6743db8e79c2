// The words the parts of a break share: disk orders as the search holds them,
// sets of disks and places as bit masks, the message's letters and the set of
// disks they were written on (of any size up to kMostSetDisks), and a start:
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

#include "analysis/decode_table.h"
#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/shift_code.h"

namespace zw {

using DiskMask = std::uint64_t;   // bit d: disk d (0..N-1; on the M-94 set disk B..Z)
using PlaceMask = std::uint64_t;  // bit k: place k
static_assert(kMostSetDisks <= 64, "a mask holds a bit for every disk and every place");
// Every disk of a set of `disks`, or every place of a cylinder of as many.
constexpr std::uint64_t everyOf(int disks) { return (std::uint64_t{1} << disks) - 1; }
constexpr DiskMask diskBit(int disk) { return DiskMask{1} << disk; }
constexpr PlaceMask placeBit(int place) { return PlaceMask{1} << place; }

// The disk (0..N-1) at each place; the places past the set's N stay 0.
using Order = std::array<std::int8_t, kMostSetDisks>;
using Allowed = std::array<DiskMask, kMostSetDisks>;  // disks that may stand at each place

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

  // Every disk of a set of `disks` at every place.
  static Start open(ShiftCode code, int disks) {
    Start start{code, {}, 0, 0, 0};
    std::fill_n(start.allowed.begin(), disks, everyOf(disks));
    return start;
  }
};

struct Cipher {
  std::vector<std::uint8_t> letters;                   // all of them, 0..25, each one the set carries
  std::size_t searched = 0;                            // the first letters the search reads
  const DecodeTable* table = &DecodeTable::builtIn();  // of the set the message was written on; outlives the cipher

  // Places on the cylinder, and letters a line: one for each disk of the set.
  int places() const { return table->disks(); }
  std::size_t lineLength() const { return static_cast<std::size_t>(table->disks()); }
  // Lines among the letters searched, the last maybe shorter.
  std::size_t searchedLines() const { return (searched + lineLength() - 1) / lineLength(); }
  // Every disk of the set, and every place.
  DiskMask everyDisk() const { return everyOf(places()); }
  // An order as the set writes it, `unknown` at the places outside `decided` (orderText below).
  std::string orderText(const Order& order, PlaceMask decided, char unknown = '?') const;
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

// The first `places` disks of the order as the search's parts show them: on
// the M-94 set its disk letters, one a place; on any other set the disks'
// numbers 1..N separated by commas. The unknown mark stands at each place
// outside `decided`.
std::string orderText(const Order& order, int places, bool letters, PlaceMask decided, char unknown = '?');
// On the M-94 set, all 25 places decided.
std::string orderText(const Order& order);

// The letters (0..25) of a text, cleaned as a message is; with `carried`
// (bit i: 'A' + i), only those.
std::vector<std::uint8_t> lettersOf(std::string_view text, std::uint32_t carried = everyOf(kLetters));

}  // namespace zw
