// The words a break and its parts share with whoever watches it: how a break
// ends, the marks of what it leaves unknown, and the trace it reports to as it
// goes. Below the parts (beam_search.h, per_line_beam.h, placements.h,
// local_search.h) and breaker.h alike, so that every include points down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <utility>

#include "model/shift_code.h"

namespace zw {

inline constexpr char kUnknownDisk = '?';
inline constexpr char kUnknownLetter = '.';

enum class BreakStatus {
  broken,                   // results came out (none for a message without letters)
  wordStandsNowhere,        // `word` has no standing placement under any code
  wordLongerThanMessage,    // `word` has more letters than the message
  wordsNeverStandTogether,  // each word stands somewhere, but never all under one key
  stopped,                  // the stop token asked the search to end; no results
};

// A standing placement of one probable word, as the trace reports it.
struct TracedPlacement {
  std::size_t word = 0;  // index into the different words (ProbableWords::letters)
  std::string letters;   // the word as placed: capitals
  std::size_t line = 0;  // line of its first letter, from 0
  int place = 0;         // place of its first letter, 0..N-1
  ShiftCode shiftCode;
  // The order as the set writes it (on the M-94 set 25 disk letters): the
  // disk the word fixes at each place it covers, kUnknownDisk where it leaves
  // a choice or covers nothing.
  std::string order;
};

// The best partial order of a search after one more place, or a whole order
// the final pass made better.
struct TracedOrder {
  ShiftCode shiftCode;    // with a row per line: the first line's
  bool perLine = false;   // a search with a row of its own for every line
  int places = 0;         // places decided: 1..N
  std::string order;      // as the set writes it, kUnknownDisk at each place not decided
  double bits = 0;        // log2 of the probability of the letters decided so far
  std::string firstLine;  // the first line of the message as far as it is decided
};

// The stages of a break, in the order they come; a break runs those it needs.
enum class BreakStage : std::uint8_t {
  placingWords,   // where the probable words can stand
  quickSearch,    // a narrow search from every shift code or placement
  wideSearch,     // wide searches from the starts that read best
  perLineSearch,  // a search with a row of its own for every line
  polishing,      // disks exchanged while the message reads better
  settling,       // how sure the search is of each place
};
inline constexpr int kBreakStages = 6;

struct BreakProgress {
  BreakStage stage = BreakStage::placingWords;
  double done = 0;  // of the whole break, 0..1; never falls
};

// A complete key the search holds, and how well the message reads under it.
struct BreakLeader {
  std::string order;       // as the set writes it (on the M-94 set 25 disk letters B..Z), no unknown place
  LineCodes codes;         // one for every line, or one for each line read
  double bits = 0;         // as BreakResult::bits
  double readability = 0;  // of the letters read, for a bar (language_model.h)
};

// How often a break looks whether it is asked to end: after this many
// letters read, about a millisecond's work.
inline constexpr std::size_t kStopPollWork = std::size_t{1} << 16;

// The one place where a break and its parts look at the stop token: by count
// of work, so that every stage stops as soon as any other, wherever its loops
// are. Once a stop is seen it stays seen.
class StopPoll {
public:
  explicit StopPoll(std::stop_token stop = {}) : stop_(std::move(stop)) {}

  // `work` more letters read; whether the break is to end.
  bool ends(std::size_t work = 1) {
    if (asked_) return true;
    done_ += work;
    if (done_ < kStopPollWork) return false;
    done_ = 0;
    asked_ = stop_.stop_requested();
    return asked_;
  }
  bool asked() const { return asked_; }

private:
  std::stop_token stop_;
  std::size_t done_ = 0;
  bool asked_ = false;
};

// What the classroom trace shows. Calls come in this order: every standing
// placement of every word; then, search by search, the order growing place by
// place; then each step of the final pass that made the message read better (a
// pair of disks swapped, or three moved round). The searches shown are the wide
// ones, from the shift codes (or placements) that read best after a quick
// search from every one.
class BreakTrace {
public:
  virtual ~BreakTrace() = default;
  virtual void wordPlaced(const TracedPlacement&) {}
  virtual void placeChosen(const TracedOrder&) {}
  virtual void orderImproved(const TracedOrder&) {}
  // How far the break has come; called often, from the thread that breaks.
  virtual void progress(const BreakProgress&) {}
  // The best complete keys found so far, best first (at most kLeaders), each
  // time they change.
  virtual void leadersChanged(std::span<const BreakLeader>) {}
};

inline constexpr std::size_t kLeaders = 5;

}  // namespace zw
