// Sections: the search's sizes; the message; column letters under one code; the
// beam search over places; the whole message read (pair swaps, settled
// places); probable words; the break.
#include "analysis/breaker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "analysis/decode_table.h"
#include "analysis/language_model.h"
#include "model/cylinder.h"
#include "model/letters.h"
#include "model/line_coder.h"

namespace zw {

namespace {

// --- The search's sizes ----------------------------------------------------------------------
// Every start (a shift code, or a placement of the words under one) is first
// searched with a narrow beam; the starts that read best then get a wide one.
// A wrong code or a wrong placement reads far worse than the true one even
// through a narrow beam, so the wide searches are spent where the key can be.

constexpr int kPlaces = kDisks;
constexpr std::size_t kSearchedLines = 40;  // a longer message adds nothing the order needs
constexpr std::size_t kQuickWidth = 40;
constexpr std::size_t kWideWidth = 150;
constexpr std::size_t kWideSearches = 6;
constexpr int kSecondFirstPlace = 12;            // where a start without words is searched wide again
constexpr std::size_t kKeptPerSearch = 4;        // complete orders a wide search hands to the final pass
constexpr std::size_t kPolishedOrders = 8;       // at least this many swap pairs in the final pass
constexpr std::size_t kCycledOrders = 2;         // the best of them move disks through three places as well
constexpr std::size_t kMostStartsPerCode = 256;  // placements (or combinations of them) searched under a code
// Short words stand at many places, and a quick search from each would cost
// more than all the rest: the quick searches share a budget of partial orders
// kept (as many as the 25 codes of the cipher text alone take), each keeping at
// least kLeastQuickWidth, and read at most kQuickLines lines.
constexpr std::size_t kQuickBudget = 25 * kQuickWidth;
constexpr std::size_t kLeastQuickWidth = 8;
constexpr std::size_t kQuickLines = 10;

using DiskMask = std::uint32_t;   // bit d: disk d (0..24, disk B..Z)
using PlaceMask = std::uint32_t;  // bit k: place k
constexpr DiskMask kEveryDisk = (DiskMask{1} << kDisks) - 1;
using Order = std::array<std::int8_t, kPlaces>;  // disk 0..24 at each place
using Allowed = std::array<DiskMask, kPlaces>;   // disks that may stand at each place
// Negated scores (language_model.h), summed per language: lower reads better.
using Costs = LetterCosts;

std::int32_t cheaper(const Costs& costs) { return std::min(costs[0], costs[1]); }
DiskMask bit(int i) { return DiskMask{1} << i; }

// A shift code and the disks allowed at each place: all of them for the
// cipher text alone, those a placement of the words leaves otherwise.
struct Start {
  std::int32_t code = 0;
  Allowed allowed{};
  PlaceMask narrowed = 0;  // places whose disks the words narrowed
  PlaceMask fixed = 0;     // places the words fix to one disk
  int first = 0;           // the place the search decides first
};

struct Complete {
  Order order{};
  Costs costs{};
  std::size_t start = 0;
};

// What the caller watches: the trace, the stop token and how far the break has come.
class Watch {
public:
  Watch(BreakTrace* trace, std::stop_token stop) : trace_(trace), stop_(std::move(stop)) {}

  BreakTrace* trace() const { return trace_; }
  bool stopped() const { return stop_.stop_requested(); }

  // `done` of `total` of `stage`, each stage holding its share of the whole.
  void progress(BreakStage stage, std::size_t done, std::size_t total) {
    static constexpr std::array<double, kBreakStages + 1> kStageStarts = {0, 0.02, 0.3, 0.8, 0.97, 1};
    const auto s = static_cast<std::size_t>(stage);
    const double share = total == 0 ? 1 : static_cast<double>(done) / static_cast<double>(total);
    const double now = kStageStarts[s] + (kStageStarts[s + 1] - kStageStarts[s]) * std::min(share, 1.0);
    if (trace_ == nullptr || now <= done_) return;
    done_ = now;
    trace_->progress({stage, now});
  }

  // A complete key found; the trace hears when the best few change.
  void consider(const std::string& order, std::int32_t code, double bits) {
    if (trace_ == nullptr) return;
    for (const BreakLeader& leader : leaders_) {
      if (leader.shiftCode == code && leader.order == order) return;
    }
    const auto at = std::find_if(leaders_.begin(), leaders_.end(), [&](const BreakLeader& l) { return l.bits < bits; });
    if (at == leaders_.end() && leaders_.size() >= kLeaders) return;
    leaders_.insert(at, {order, code, bits});
    if (leaders_.size() > kLeaders) leaders_.pop_back();
    trace_->leadersChanged(leaders_);
  }

private:
  BreakTrace* trace_;
  std::stop_token stop_;
  double done_ = 0;
  std::vector<BreakLeader> leaders_;
};

// --- The message -----------------------------------------------------------------------------

struct Cipher {
  std::vector<std::uint8_t> letters;  // all of them, 0..25
  std::size_t searched = 0;           // the first letters the search reads

  // Lines of the first `count` letters that reach `place`.
  static std::size_t linesAt(std::size_t count, int place) {
    return (count + kPlaces - 1 - static_cast<std::size_t>(place)) / kPlaces;
  }
};

// --- Column letters under one code -----------------------------------------------------------
// The letters each disk would give at each place, run by run, so that a search
// reads a column with one load per run. A search takes the places in turn from
// a first place on, wrapping from place 24 to place 0: the message is read in
// runs of 25 letters that begin at that place, each run the text of a line's
// end and the next line's start, so that only the first three places of the
// search lack the letters before them. The first run is shorter where the
// first place is not 0: it holds the first line's places before it.

class ColumnLetters {
public:
  // Of the first `searched` letters of the message.
  ColumnLetters(const Cipher& cipher, std::int32_t code, int first, std::size_t searched)
      : first_(first),
        lead_(first == 0 ? 0 : kPlaces - first),
        searched_(searched),
        runs_((searched + lead_ + kPlaces - 1) / kPlaces),
        letters_(static_cast<std::size_t>(kPlaces * kDisks) * runs_) {
    const DecodeTable& table = DecodeTable::builtIn();
    for (int step = 0; step < kPlaces; ++step) {
      const auto [from, to] = runsAt(step);
      for (int disk = 0; disk < kDisks; ++disk) {
        const auto& plain = table.letters(disk, code);
        std::uint8_t* out = &letters_[index(step, disk)];
        for (std::size_t r = from; r < to; ++r) out[r] = plain[cipher.letters[r * kPlaces + step - lead_]];
      }
    }
  }

  // The place the search decides at `step` (0..24).
  int placeAt(int step) const { return (first_ + step) % kPlaces; }
  // The runs that hold a letter at `step`: [first, second).
  std::pair<std::size_t, std::size_t> runsAt(int step) const {
    const auto s = static_cast<std::size_t>(step);
    const std::size_t to = (searched_ + lead_ + kPlaces - 1 - s) / kPlaces;
    return {std::min(to, s < lead_ ? std::size_t{1} : std::size_t{0}), to};
  }
  // The letters of `disk` at `step`, indexed by run.
  const std::uint8_t* at(int step, int disk) const { return &letters_[index(step, disk)]; }
  std::size_t runs() const { return runs_; }

private:
  std::size_t index(int step, int disk) const { return static_cast<std::size_t>(step * kDisks + disk) * runs_; }

  int first_;
  std::size_t lead_;  // letters the first run lacks before the first line's
  std::size_t searched_;
  std::size_t runs_;
  std::vector<std::uint8_t> letters_;
};

// --- The beam search over places -------------------------------------------------------------
// Every run is scored as a text of its own: one History per run and partial
// order, and a new place adds the one n-gram that ends in it in each run.

std::string orderText(const Order& order, PlaceMask decided) {
  std::string text(kPlaces, kUnknownDisk);
  for (int k = 0; k < kPlaces; ++k) {
    if ((decided >> k & 1) != 0) text[static_cast<std::size_t>(k)] = static_cast<char>('B' + order[k]);
  }
  return text;
}

constexpr PlaceMask kEveryPlace = (PlaceMask{1} << kPlaces) - 1;

class BeamSearch {
public:
  BeamSearch(const Cipher& cipher, const ColumnLetters& columns) : cipher_(cipher), columns_(columns) {}

  // The `keep` best complete orders from `start`, best first; none when every
  // partial order ran into a place no allowed disk is left for.
  // Stopped: none.
  std::vector<Complete> run(const Start& start, std::size_t width, std::size_t keep, BreakTrace* trace,
                            const Watch& watch);

private:
  struct Extension {
    std::int32_t key;  // cheaper(costs)
    Costs costs;
    std::uint16_t beam;
    std::uint8_t disk;
  };

  // Whether every place the words narrowed and the search has yet to decide
  // still has an allowed disk that is not used.
  static bool feasible(const Start& start, PlaceMask decided, DiskMask used) {
    for (PlaceMask later = start.narrowed & ~decided; later != 0; later &= later - 1) {
      if ((start.allowed[static_cast<std::size_t>(std::countr_zero(later))] & ~used) == 0) return false;
    }
    return true;
  }

  void extend(const Start& start, int step, PlaceMask decided);
  void report(const Start& start, PlaceMask decided, BreakTrace& trace) const;

  const Cipher& cipher_;
  const ColumnLetters& columns_;
  std::vector<Order> orders_, nextOrders_;
  std::vector<DiskMask> used_, nextUsed_;
  std::vector<Costs> costs_, nextCosts_;
  std::vector<History> histories_, nextHistories_;  // [beam * runs + run]
  std::vector<Extension> extensions_;
};

void BeamSearch::extend(const Start& start, int step, PlaceMask decided) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::size_t runs = columns_.runs();
  const auto [from, to] = columns_.runsAt(step);
  const auto place = static_cast<std::size_t>(columns_.placeAt(step));
  extensions_.clear();
  for (std::size_t b = 0; b < orders_.size(); ++b) {
    const History* history = &histories_[b * runs];
    for (DiskMask free = start.allowed[place] & ~used_[b]; free != 0; free &= free - 1) {
      const int disk = std::countr_zero(free);
      if (start.narrowed != 0 && !feasible(start, decided, used_[b] | bit(disk))) continue;
      const std::uint8_t* letters = columns_.at(step, disk);
      Costs costs = costs_[b];
      for (std::size_t r = from; r < to; ++r) {
        const LetterCosts letter = model.costs(history[r], letters[r]);
        costs[0] += letter[0];
        costs[1] += letter[1];
      }
      extensions_.push_back({cheaper(costs), costs, static_cast<std::uint16_t>(b), static_cast<std::uint8_t>(disk)});
    }
  }
}

std::vector<Complete> BeamSearch::run(const Start& start, std::size_t width, std::size_t keep, BreakTrace* trace,
                                      const Watch& watch) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::size_t runs = columns_.runs();
  orders_.assign(1, Order{});
  used_.assign(1, 0);
  costs_.assign(1, Costs{});
  histories_.assign(runs, History{});
  const auto better = [](const Extension& a, const Extension& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.beam != b.beam ? a.beam < b.beam : a.disk < b.disk;
  };
  PlaceMask decided = 0;
  for (int step = 0; step < kPlaces; ++step) {
    if (watch.stopped()) return {};
    const int place = columns_.placeAt(step);
    decided |= PlaceMask{1} << place;
    extend(start, step, decided);
    if (extensions_.empty()) return {};
    if (extensions_.size() > width) {
      std::nth_element(extensions_.begin(), extensions_.begin() + static_cast<std::ptrdiff_t>(width), extensions_.end(),
                       better);
      extensions_.resize(width);
    }
    std::sort(extensions_.begin(), extensions_.end(), better);

    const auto [from, to] = columns_.runsAt(step);
    nextOrders_.resize(extensions_.size());
    nextUsed_.resize(extensions_.size());
    nextCosts_.resize(extensions_.size());
    nextHistories_.resize(extensions_.size() * runs);
    for (std::size_t e = 0; e < extensions_.size(); ++e) {
      const Extension& x = extensions_[e];
      nextOrders_[e] = orders_[x.beam];
      nextOrders_[e][static_cast<std::size_t>(place)] = static_cast<std::int8_t>(x.disk);
      nextUsed_[e] = used_[x.beam] | bit(x.disk);
      nextCosts_[e] = x.costs;
      const History* before = &histories_[x.beam * runs];
      History* after = &nextHistories_[e * runs];
      const std::uint8_t* letters = columns_.at(step, x.disk);
      std::copy(before, before + runs, after);
      for (std::size_t r = from; r < to; ++r) after[r] = model.next(before[r], letters[r]);
    }
    orders_.swap(nextOrders_);
    used_.swap(nextUsed_);
    costs_.swap(nextCosts_);
    histories_.swap(nextHistories_);
    if (trace != nullptr) report(start, decided, *trace);
  }
  std::vector<Complete> complete;
  for (std::size_t b = 0; b < std::min(keep, orders_.size()); ++b) complete.push_back({orders_[b], costs_[b], 0});
  return complete;
}

void BeamSearch::report(const Start& start, PlaceMask decided, BreakTrace& trace) const {
  TracedOrder step;
  step.shiftCode = start.code;
  step.places = std::popcount(decided);
  step.order = orderText(orders_.front(), decided);
  step.bits = bitsOf(cheaper(costs_.front()));
  const DecodeTable& table = DecodeTable::builtIn();
  for (int k = 0; k < kPlaces && static_cast<std::size_t>(k) < cipher_.searched; ++k) {
    const auto place = static_cast<std::size_t>(k);
    step.firstLine.push_back(
        (decided >> k & 1) == 0
            ? kUnknownLetter
            : static_cast<char>('A' + table.letters(orders_.front()[place], start.code)[cipher_.letters[place]]));
  }
  trace.placeChosen(step);
}

// --- The whole message read ------------------------------------------------------------------
// A complete order read as the message runs, across line ends: every letter
// after the three before it. Moving disks between places changes the letters of
// their columns, and so the n-grams that end in those columns or in the three
// after each; only those are scored again.

// Places whose disks move one on: each takes the disk of the next, the last
// that of the first. Two places are a pair swap.
struct Rotation {
  std::array<int, 3> places{};
  int count = 0;
};

class Reading {
public:
  Reading(const Cipher& cipher, std::int32_t code, const Order& order)
      : cipher_(&cipher), code_(code), order_(order), plain_(cipher.searched), costs_(cipher.searched) {
    for (int place = 0; place < kPlaces; ++place) setColumn(place);
    for (std::size_t t = 0; t < plain_.size(); ++t) {
      costs_[t] = costAt(t);
      total_[0] += costs_[t][0];
      total_[1] += costs_[t][1];
    }
  }

  const Order& order() const { return order_; }
  std::int32_t code() const { return code_; }
  const Costs& costs() const { return total_; }

  // The costs of the message after `rotation`; the reading stays as it is.
  Costs with(const Rotation& rotation) {
    Costs costs = total_;
    turn(rotation, false);
    forEach(reach(rotation), [&](std::size_t t) {
      const Costs now = costAt(t);
      costs[0] += now[0] - costs_[t][0];
      costs[1] += now[1] - costs_[t][1];
    });
    turn(rotation, true);
    return costs;
  }

  void make(const Rotation& rotation) {
    turn(rotation, false);
    forEach(reach(rotation), [&](std::size_t t) {
      const Costs now = costAt(t);
      total_[0] += now[0] - costs_[t][0];
      total_[1] += now[1] - costs_[t][1];
      costs_[t] = now;
    });
  }

private:
  // The places whose n-grams read the letters of the rotation's places: each
  // and the three after it.
  static PlaceMask reach(const Rotation& rotation) {
    PlaceMask mask = 0;
    for (int i = 0; i < rotation.count; ++i) {
      for (int k = 0; k < 4; ++k)
        mask |= PlaceMask{1} << ((rotation.places[static_cast<std::size_t>(i)] + k) % kPlaces);
    }
    return mask;
  }

  template <typename F>
  void forEach(PlaceMask places, F&& f) const {
    for (; places != 0; places &= places - 1) {
      for (std::size_t t = static_cast<std::size_t>(std::countr_zero(places)); t < plain_.size(); t += kPlaces) f(t);
    }
  }

  // Moves the disks one on, or `back` again, and reads their columns anew.
  void turn(const Rotation& rotation, bool back) {
    const auto at = [&](int i) -> std::int8_t& {
      return order_[static_cast<std::size_t>(
          rotation.places[static_cast<std::size_t>(back ? rotation.count - 1 - i : i)])];
    };
    const std::int8_t first = at(0);
    for (int i = 0; i + 1 < rotation.count; ++i) at(i) = at(i + 1);
    at(rotation.count - 1) = first;
    for (int i = 0; i < rotation.count; ++i) setColumn(rotation.places[static_cast<std::size_t>(i)]);
  }

  void setColumn(int place) {
    const auto& plain = DecodeTable::builtIn().letters(order_[static_cast<std::size_t>(place)], code_);
    for (std::size_t t = static_cast<std::size_t>(place); t < plain_.size(); t += kPlaces) {
      plain_[t] = plain[cipher_->letters[t]];
    }
  }

  // The history of a letter is made afresh from the letters before it, as
  // many as the model reads.
  Costs costAt(std::size_t t) const {
    const LanguageModel& model = LanguageModel::builtIn();
    History history;
    for (std::size_t s = t - std::min<std::size_t>(t, LanguageModel::kContextLetters); s < t; ++s) {
      history = model.next(history, plain_[s]);
    }
    return model.costs(history, plain_[t]);
  }

  const Cipher* cipher_;
  std::int32_t code_;
  Order order_;
  std::vector<std::uint8_t> plain_;
  std::vector<Costs> costs_;
  Costs total_{};
};

// Whether every disk of the rotation may stand where it moves to.
bool allowedAfter(const Start& start, const Order& order, const Rotation& rotation) {
  for (int i = 0; i < rotation.count; ++i) {
    const int to = rotation.places[static_cast<std::size_t>(i)];
    const int from = rotation.places[static_cast<std::size_t>((i + 1) % rotation.count)];
    if ((start.allowed[static_cast<std::size_t>(to)] & bit(order[static_cast<std::size_t>(from)])) == 0) return false;
  }
  return true;
}

// Goes once through `rotations`, making each that makes the message read better
// as it stands by then; whether any did.
template <typename Rotations>
bool improve(Reading& reading, const Start& start, Rotations&& rotations, Watch& watch) {
  bool better = false;
  rotations([&](const Rotation& rotation) {
    if (watch.stopped() || !allowedAfter(start, reading.order(), rotation)) return;
    if (cheaper(reading.with(rotation)) >= cheaper(reading.costs())) return;
    reading.make(rotation);
    better = true;
    const std::string order = orderText(reading.order(), kEveryPlace);
    const double bits = bitsOf(cheaper(reading.costs()));
    if (watch.trace() != nullptr) watch.trace()->orderImproved({reading.code(), kPlaces, order, bits, ""});
    watch.consider(order, reading.code(), bits);
  });
  return better;
}

void everyPair(const std::function<void(const Rotation&)>& f) {
  for (int a = 0; a < kPlaces; ++a) {
    for (int b = a + 1; b < kPlaces; ++b) f({{a, b, 0}, 2});
  }
}

void everyTriple(const std::function<void(const Rotation&)>& f) {
  for (int a = 0; a < kPlaces; ++a) {
    for (int b = a + 1; b < kPlaces; ++b) {
      for (int c = b + 1; c < kPlaces; ++c) {
        f({{a, b, c}, 3});
        f({{a, c, b}, 3});
      }
    }
  }
}

// Pair swaps while the message reads better; where none helps, a disk moved on
// through three places may still help, and then pairs are tried again.
void swapPairs(Reading& reading, const Start& start, Watch& watch) {
  while (improve(reading, start, everyPair, watch)) {
  }
}

void polish(Reading& reading, const Start& start, Watch& watch) {
  do swapPairs(reading, start, watch);
  while (improve(reading, start, everyTriple, watch));
}

// The settled places of a polished order (breaker.h).
PlaceMask settledPlaces(Reading& reading, const Start& start, std::size_t letterCount) {
  constexpr std::int32_t kMargin = kSettledMarginBits * kCostUnitsPerBit;
  PlaceMask settled = start.fixed;
  for (int a = 0; a < kPlaces; ++a) {
    if ((settled >> a & 1) != 0) continue;
    const int least = start.narrowed != 0 ? kSettledColumnLettersWithWords : kSettledColumnLetters;
    if (Cipher::linesAt(letterCount, a) < static_cast<std::size_t>(least)) continue;
    std::int32_t margin = std::numeric_limits<std::int32_t>::max();
    for (int b = 0; b < kPlaces; ++b) {
      const Rotation swap{{a, b, 0}, 2};
      if (b == a || !allowedAfter(start, reading.order(), swap)) continue;
      margin = std::min(margin, cheaper(reading.with(swap)) - cheaper(reading.costs()));
    }
    if (margin >= kMargin) settled |= PlaceMask{1} << a;
  }
  return settled;
}

// --- Probable words --------------------------------------------------------------------------

// The disks that carry a plain letter to a cipher letter under a code:
// carriers()[code][cipher][plain].
using Carriers = std::array<std::array<std::array<DiskMask, kLetters>, kLetters>, kLastRow + 1>;

const Carriers& carriers() {
  static const Carriers table = [] {
    Carriers masks{};
    const DecodeTable& decode = DecodeTable::builtIn();
    for (int code = kFirstRow; code <= kLastRow; ++code) {
      for (int disk = 0; disk < kDisks; ++disk) {
        const auto& plain = decode.letters(disk, code);
        for (std::size_t cipher = 0; cipher < kLetters; ++cipher) {
          masks[static_cast<std::size_t>(code)][cipher][plain[cipher]] |= bit(disk);
        }
      }
    }
    return masks;
  }();
  return table;
}

// Whether distinct disks can stand at `places`, each one allowed there
// (augmenting paths; at most 25 places).
bool matchable(const Allowed& allowed, PlaceMask places) {
  std::array<int, kDisks> placeOf;
  placeOf.fill(-1);
  const auto augment = [&](auto& self, int place, DiskMask& seen) -> bool {
    for (DiskMask free = allowed[static_cast<std::size_t>(place)] & ~seen; free != 0; free &= free - 1) {
      const int disk = std::countr_zero(free);
      seen |= bit(disk);
      int& holder = placeOf[static_cast<std::size_t>(disk)];
      if (holder < 0 || self(self, holder, seen)) {
        holder = place;
        return true;
      }
    }
    return false;
  };
  for (PlaceMask rest = places; rest != 0; rest &= rest - 1) {
    DiskMask seen = 0;
    if (!augment(augment, std::countr_zero(rest), seen)) return false;
  }
  return true;
}

// The place that begins the longest run of places in `places`, counted round
// from place 24 to place 0; the earliest of equal runs. The search starts
// there, so that its first places are those the words decide and the places
// after them are read after the words' letters.
int firstOfLongestRun(PlaceMask places) {
  if (places == kEveryPlace || places == 0) return 0;
  int first = 0;
  int longest = 0;
  for (int k = 0; k < kPlaces; ++k) {
    if ((places >> k & 1) == 0 || (places >> ((k + kPlaces - 1) % kPlaces) & 1) != 0) continue;
    int length = 0;
    while ((places >> ((k + length) % kPlaces) & 1) != 0) ++length;
    if (length > longest) {
      longest = length;
      first = k;
    }
  }
  return first;
}

// A start from narrowed places that can be matched: a disk that is the only
// one left at a place is taken from every other place, the places the words
// leave free included.
std::optional<Start> startFrom(std::int32_t code, const Allowed& narrowed, PlaceMask places) {
  if (!matchable(narrowed, places)) return std::nullopt;
  Start start{code, narrowed, places, 0};
  for (bool changed = true; changed;) {
    changed = false;
    for (PlaceMask rest = places & ~start.fixed; rest != 0; rest &= rest - 1) {
      const int place = std::countr_zero(rest);
      const DiskMask only = start.allowed[static_cast<std::size_t>(place)];
      if (std::popcount(only) != 1) continue;
      start.fixed |= PlaceMask{1} << place;
      for (int k = 0; k < kPlaces; ++k) {
        if (k != place) start.allowed[static_cast<std::size_t>(k)] &= ~only;
      }
      changed = true;
    }
  }
  start.first = firstOfLongestRun(start.fixed != 0 ? start.fixed : places);
  return start;
}

struct Placement {
  std::size_t at = 0;  // index of its first letter in the message
  Start start;
};

std::vector<Placement> placements(const Cipher& cipher, const std::vector<std::uint8_t>& word) {
  std::vector<Placement> found;
  if (word.size() > cipher.letters.size()) return found;
  const Carriers& table = carriers();
  for (std::int32_t code = kFirstRow; code <= kLastRow; ++code) {
    const auto& masks = table[static_cast<std::size_t>(code)];
    for (std::size_t at = 0; at + word.size() <= cipher.letters.size(); ++at) {
      Allowed allowed;
      allowed.fill(kEveryDisk);
      PlaceMask places = 0;
      bool stands = true;
      for (std::size_t j = 0; j < word.size() && stands; ++j) {
        const std::size_t place = (at + j) % kPlaces;
        allowed[place] &= masks[cipher.letters[at + j]][word[j]];
        places |= PlaceMask{1} << place;
        stands = allowed[place] != 0;
      }
      if (!stands) continue;
      if (auto start = startFrom(code, allowed, places)) found.push_back({at, *start});
    }
  }
  return found;
}

std::string fixedOrder(const Start& start) {
  std::string order(kPlaces, kUnknownDisk);
  for (PlaceMask rest = start.fixed; rest != 0; rest &= rest - 1) {
    const int place = std::countr_zero(rest);
    order[static_cast<std::size_t>(place)] =
        static_cast<char>('B' + std::countr_zero(start.allowed[static_cast<std::size_t>(place)]));
  }
  return order;
}

// Every way the words' placements stand together under `code`, the word with
// the fewest placements first, until `starts` holds `most`.
void combine(const std::vector<std::vector<Placement>>& byWord, const std::vector<std::size_t>& sequence,
             std::size_t level, const Start& sofar, std::int32_t code, std::size_t most, std::vector<Start>& starts) {
  if (starts.size() >= most) return;
  if (level == sequence.size()) {
    starts.push_back(sofar);
    return;
  }
  for (const Placement& p : byWord[sequence[level]]) {
    if (p.start.code != code) continue;
    if (level == 0) {
      combine(byWord, sequence, level + 1, p.start, code, most, starts);
      continue;
    }
    Allowed allowed;
    for (std::size_t k = 0; k < kPlaces; ++k) allowed[k] = sofar.allowed[k] & p.start.allowed[k];
    if (auto start = startFrom(sofar.code, allowed, sofar.narrowed | p.start.narrowed)) {
      combine(byWord, sequence, level + 1, *start, code, most, starts);
    }
  }
}

std::vector<std::uint8_t> lettersOf(std::string_view text) {
  std::vector<std::uint8_t> letters(text.size());
  std::uint8_t leadByte = 0;
  letters.resize(gatherLetters(text, letters.data(), leadByte));
  return letters;
}

// --- The break -------------------------------------------------------------------------------

BreakResult resultOf(const Cipher& cipher, const Reading& reading, PlaceMask settled) {
  BreakResult result;
  result.shiftCode = reading.code();
  result.order = orderText(reading.order(), kEveryPlace);
  std::string capitals(cipher.letters.size(), 'A');
  for (std::size_t t = 0; t < capitals.size(); ++t) capitals[t] = static_cast<char>('A' + cipher.letters[t]);
  result.message = codeText(result.order, -reading.code(), Mode::decode, capitals);
  for (int k = 0; k < kPlaces; ++k) {
    if ((settled >> k & 1) == 0) result.order[static_cast<std::size_t>(k)] = kUnknownDisk;
  }
  // Lines of 25 letters and a line end each.
  for (std::size_t i = 0; i < result.message.size(); ++i) {
    const std::size_t place = i % (kPlaces + 1);
    if (place < kPlaces && result.message[i] != '\n' && (settled >> place & 1) == 0) {
      result.message[i] = kUnknownLetter;
    }
  }
  result.bits = bitsOf(cheaper(reading.costs()));
  return result;
}

}  // namespace

BreakOutcome breakCipher(std::string_view cipherText, const std::vector<std::string>& words, std::size_t resultCount,
                         BreakTrace* trace, std::stop_token stop) {
  Watch watch(trace, std::move(stop));
  if (resultCount == 0) throw std::invalid_argument("at least one result must be asked for");
  std::vector<std::vector<std::uint8_t>> wordLetters;
  for (const std::string& word : words) {
    wordLetters.push_back(lettersOf(word));
    if (wordLetters.back().empty()) throw std::invalid_argument("a probable word must hold a letter A to Z");
  }
  const auto stoppedOutcome = [] {
    BreakOutcome stopped;
    stopped.status = BreakStatus::stopped;
    return stopped;
  };
  watch.progress(BreakStage::placingWords, 0, 1);
  Cipher cipher;
  cipher.letters = lettersOf(cipherText);
  cipher.searched = std::min(cipher.letters.size(), kSearchedLines * kPlaces);
  BreakOutcome outcome;

  // The starts: every code, or every way the words stand together.
  std::vector<Start> starts;
  if (words.empty()) {
    if (cipher.letters.empty()) return outcome;
    for (std::int32_t code = kFirstRow; code <= kLastRow; ++code) {
      Start start{code, {}, 0, 0};
      start.allowed.fill(kEveryDisk);
      starts.push_back(start);
    }
  } else {
    std::vector<std::vector<Placement>> byWord;
    for (std::size_t w = 0; w < wordLetters.size(); ++w) {
      byWord.push_back(placements(cipher, wordLetters[w]));
      if (byWord.back().empty()) {
        outcome.status = BreakStatus::wordStandsNowhere;
        outcome.word = w;
        return outcome;
      }
      if (trace != nullptr) {
        std::string capitals;
        for (const std::uint8_t letter : wordLetters[w]) capitals.push_back(static_cast<char>('A' + letter));
        for (const Placement& p : byWord.back()) {
          trace->wordPlaced(
              {w, capitals, p.at / kPlaces, static_cast<int>(p.at % kPlaces), p.start.code, fixedOrder(p.start)});
        }
      }
    }
    std::vector<std::size_t> sequence(words.size());
    for (std::size_t w = 0; w < sequence.size(); ++w) sequence[w] = w;
    std::stable_sort(sequence.begin(), sequence.end(),
                     [&](std::size_t a, std::size_t b) { return byWord[a].size() < byWord[b].size(); });
    for (std::int32_t code = kFirstRow; code <= kLastRow; ++code) {
      combine(byWord, sequence, 0, Start{}, code, starts.size() + kMostStartsPerCode, starts);
    }
    if (starts.empty()) {
      outcome.status = BreakStatus::wordsNeverStandTogether;
      return outcome;
    }
  }

  std::map<std::tuple<std::int32_t, int, std::size_t>, ColumnLetters> columns;
  const auto columnsOf = [&](const Start& start, std::size_t searched) -> const ColumnLetters& {
    const auto key = std::make_tuple(start.code, start.first, searched);
    auto it = columns.find(key);
    if (it == columns.end()) it = columns.emplace(key, ColumnLetters(cipher, start.code, start.first, searched)).first;
    return it->second;
  };

  // A quick search from every start, then wide ones from those that read best
  // as a whole message (starts that begin at different places cut the message
  // into different runs, so the searches' own scores do not compare).
  std::vector<Complete> pool;
  std::vector<std::size_t> wide(starts.size());
  for (std::size_t s = 0; s < wide.size(); ++s) wide[s] = s;
  if (starts.size() > kWideSearches) {
    std::vector<std::pair<std::int32_t, std::size_t>> quick;
    const std::size_t width = std::clamp(kQuickBudget / starts.size(), kLeastQuickWidth, kQuickWidth);
    const std::size_t searched = std::min(cipher.searched, kQuickLines * kPlaces);
    for (std::size_t s = 0; s < starts.size(); ++s) {
      watch.progress(BreakStage::quickSearch, s, starts.size());
      BeamSearch search(cipher, columnsOf(starts[s], searched));
      for (Complete& c : search.run(starts[s], width, 1, nullptr, watch)) {
        c.start = s;
        const std::int32_t cost = cheaper(Reading(cipher, starts[s].code, c.order).costs());
        quick.emplace_back(cost, s);
        watch.consider(orderText(c.order, kEveryPlace), starts[s].code, bitsOf(cost));
        pool.push_back(c);
      }
      if (watch.stopped()) return stoppedOutcome();
    }
    std::sort(quick.begin(), quick.end());
    wide.clear();
    for (std::size_t i = 0; i < std::min(kWideSearches, quick.size()); ++i) wide.push_back(quick[i].second);
  }
  // A start without words is searched wide from place 0 and again from half
  // way round: the first places of a search are chosen with the least to read
  // by, and a true disk lost there is seldom lost in the other search too.
  for (std::size_t w = 0; w < wide.size(); ++w) {
    const std::size_t s = wide[w];
    std::vector<Start> searches = {starts[s]};
    if (starts[s].narrowed == 0) {
      searches.push_back(starts[s]);
      searches.back().first = kSecondFirstPlace;
    }
    for (std::size_t i = 0; i < searches.size(); ++i) {
      watch.progress(BreakStage::wideSearch, w * searches.size() + i, wide.size() * searches.size());
      const Start& start = searches[i];
      BeamSearch search(cipher, columnsOf(start, cipher.searched));
      for (Complete& c : search.run(start, kWideWidth, kKeptPerSearch, trace, watch)) {
        c.start = s;
        watch.consider(orderText(c.order, kEveryPlace), start.code,
                       bitsOf(cheaper(Reading(cipher, start.code, c.order).costs())));
        pool.push_back(c);
      }
      if (watch.stopped()) return stoppedOutcome();
    }
  }

  // The final pass, on the complete orders that read best as a whole message:
  // pair swaps for each, moves through three places for the best few.
  std::vector<std::pair<Reading, std::size_t>> readings;
  for (const Complete& c : pool) readings.emplace_back(Reading(cipher, starts[c.start].code, c.order), c.start);
  const auto byCosts = [](const auto& a, const auto& b) { return cheaper(a.first.costs()) < cheaper(b.first.costs()); };
  std::stable_sort(readings.begin(), readings.end(), byCosts);
  std::vector<std::pair<Reading, std::size_t>> polished;
  const auto keep = [&](std::pair<Reading, std::size_t>&& reading) {
    const bool seen = std::any_of(polished.begin(), polished.end(), [&](const auto& p) {
      return p.first.code() == reading.first.code() && p.first.order() == reading.first.order();
    });
    if (!seen) polished.push_back(std::move(reading));
  };
  const std::size_t polishing = std::min(readings.size(), std::max(kPolishedOrders, resultCount)) + kCycledOrders;
  for (auto& reading : readings) {
    if (polished.size() >= std::max(kPolishedOrders, resultCount)) break;
    watch.progress(BreakStage::polishing, polished.size(), polishing);
    swapPairs(reading.first, starts[reading.second], watch);
    keep(std::move(reading));
  }
  std::stable_sort(polished.begin(), polished.end(), byCosts);
  for (std::size_t i = 0; i < std::min(kCycledOrders, polished.size()); ++i) {
    watch.progress(BreakStage::polishing, polishing - kCycledOrders + i, polishing);
    polish(polished[i].first, starts[polished[i].second], watch);
  }
  if (watch.stopped()) return stoppedOutcome();
  readings = std::move(polished);
  polished.clear();
  std::stable_sort(readings.begin(), readings.end(), byCosts);
  for (auto& reading : readings) keep(std::move(reading));
  for (auto& [reading, s] : polished) {
    if (outcome.results.size() == resultCount) break;
    watch.progress(BreakStage::settling, outcome.results.size(), resultCount);
    BreakResult result = resultOf(cipher, reading, settledPlaces(reading, starts[s], cipher.letters.size()));
    const bool seen = std::any_of(outcome.results.begin(), outcome.results.end(), [&](const BreakResult& r) {
      return r.shiftCode == result.shiftCode && r.order == result.order;
    });
    if (!seen) outcome.results.push_back(std::move(result));
  }
  watch.progress(BreakStage::settling, 1, 1);
  return outcome;
}

}  // namespace zw
