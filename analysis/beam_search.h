// Orders grown place by place: a beam search that takes the places one after
// the other from a first place on, wrapping from the last place to place 0, keeps
// the best partial orders, and never uses a disk twice. A new place adds only
// the n-grams that end in it. Which starts to search, how wide, and what
// becomes of the complete orders is breaker.cpp's business.
#pragma once

#include <cstddef>
#include <stop_token>
#include <utility>
#include <vector>

#include "analysis/break_trace.h"
#include "analysis/key.h"

namespace zw {

// The letters each disk would give at each place under one code, run by run,
// so that a search reads a column with one load per run. The message is read
// in runs of a line's length that begin at the first place, each run the text of a
// line's end and the next line's start, so that only the first few places of
// a search lack the letters before them. The first run is shorter where the
// first place is not 0: it holds the first line's places before it.
class ColumnLetters {
public:
  // Of the first `searched` letters of the message.
  ColumnLetters(const Cipher& cipher, ShiftCode code, int first, std::size_t searched);

  // The place the search decides at `step` (0..places-1).
  int placeAt(int step) const { return (first_ + step) % places_; }
  // The runs that hold a letter at `step`: [first, second).
  std::pair<std::size_t, std::size_t> runsAt(int step) const {
    const auto s = static_cast<std::size_t>(step);
    const auto places = static_cast<std::size_t>(places_);
    const std::size_t to = (searched_ + lead_ + places - 1 - s) / places;
    return {std::min(to, s < lead_ ? std::size_t{1} : std::size_t{0}), to};
  }
  // The letters of `disk` at `step`, indexed by run.
  const std::uint8_t* at(int step, int disk) const { return &letters_[index(step, disk)]; }
  std::size_t runs() const { return runs_; }

private:
  std::size_t index(int step, int disk) const { return static_cast<std::size_t>(step * places_ + disk) * runs_; }

  int places_;  // and disks
  int first_;
  std::size_t lead_;  // letters the first run lacks before the first line's
  std::size_t searched_;
  std::size_t runs_;
  std::vector<std::uint8_t> letters_;
};

// A complete order and what its runs cost, as the search that found it read them.
struct Complete {
  Order order{};
  Costs costs{};
};

class BeamSearch {
public:
  BeamSearch(const Cipher& cipher, const ColumnLetters& columns) : cipher_(cipher), columns_(columns) {}

  // The `keep` best complete orders from `start`, best first; none when every
  // partial order ran into a place no allowed disk is left for, or when `stop`
  // asked it to end. `trace`, when given, hears the best partial order after
  // every place.
  std::vector<Complete> run(const Start& start, std::size_t width, std::size_t keep, BreakTrace* trace, StopPoll& stop);

private:
  struct Extension {
    Cost key;  // cheaper(costs)
    Costs costs;
    std::uint16_t beam;
    std::uint8_t disk;
  };

  void extend(const Start& start, int step, PlaceMask decided, StopPoll& stop);
  void report(const Start& start, PlaceMask decided, BreakTrace& trace) const;

  const Cipher& cipher_;
  const ColumnLetters& columns_;
  Order orderOf(std::size_t beam) const;

  // The partial orders, a disk a place one after another: a beam's copy is as
  // long as the set has disks.
  std::vector<std::int8_t> orders_, nextOrders_;
  std::vector<DiskMask> used_, nextUsed_;
  std::vector<Costs> costs_, nextCosts_;
  std::vector<History> histories_, nextHistories_;  // [beam * runs + run]
  std::vector<Extension> extensions_;
};

}  // namespace zw
