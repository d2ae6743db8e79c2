#include "analysis/beam_search.h"

#include <algorithm>
#include <bit>

#include "analysis/decode_table.h"

namespace zw {

namespace {

// Whether every place the words narrowed and the search has yet to decide
// still has an allowed disk that is not used.
bool feasible(const Start& start, PlaceMask decided, DiskMask used) {
  for (PlaceMask later = start.narrowed & ~decided; later != 0; later &= later - 1) {
    if ((start.allowed[static_cast<std::size_t>(std::countr_zero(later))] & ~used) == 0) return false;
  }
  return true;
}

}  // namespace

ColumnLetters::ColumnLetters(const Cipher& cipher, ShiftCode code, int first, std::size_t searched)
    : places_(cipher.places()),
      first_(first),
      lead_(first == 0 ? 0 : static_cast<std::size_t>(places_ - first)),
      searched_(searched),
      runs_((searched + lead_ + cipher.lineLength() - 1) / cipher.lineLength()),
      letters_(static_cast<std::size_t>(places_ * places_) * runs_) {
  const DecodeTable& table = *cipher.table;
  const std::size_t length = cipher.lineLength();
  for (int step = 0; step < places_; ++step) {
    const auto [from, to] = runsAt(step);
    for (int disk = 0; disk < places_; ++disk) {
      const auto& plain = table.letters(disk, code);
      std::uint8_t* out = &letters_[index(step, disk)];
      for (std::size_t r = from; r < to; ++r) {
        out[r] = plain[cipher.letters[r * length + static_cast<std::size_t>(step) - lead_]];
      }
    }
  }
}

// Every run is read as a text of its own: one History per run and partial
// order, and a new place adds the one n-gram that ends in it in each run.
void BeamSearch::extend(const Start& start, int step, PlaceMask decided, StopPoll& stop) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::size_t runs = columns_.runs();
  const auto [from, to] = columns_.runsAt(step);
  const auto place = static_cast<std::size_t>(columns_.placeAt(step));
  extensions_.clear();
  for (std::size_t b = 0; b < used_.size(); ++b) {
    if (stop.ends(static_cast<std::size_t>(cipher_.places()) * (to - from))) return;
    const History* history = &histories_[b * runs];
    for (DiskMask free = start.allowed[place] & ~used_[b]; free != 0; free &= free - 1) {
      const int disk = std::countr_zero(free);
      if (start.narrowed != 0 && !feasible(start, decided, used_[b] | diskBit(disk))) continue;
      const std::uint8_t* letters = columns_.at(step, disk);
      Costs costs = costs_[b];
      for (std::size_t r = from; r < to; ++r) {
        const LetterCosts letter = model.costs(history[r], letters[r]);
        change(costs, letter);
      }
      extensions_.push_back({cheaper(costs), costs, static_cast<std::uint16_t>(b), static_cast<std::uint8_t>(disk)});
    }
  }
}

std::vector<Complete> BeamSearch::run(const Start& start, std::size_t width, std::size_t keep, BreakTrace* trace,
                                      StopPoll& stop) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::size_t runs = columns_.runs();
  const auto places = static_cast<std::size_t>(cipher_.places());
  orders_.assign(places, 0);
  used_.assign(1, 0);
  costs_.assign(1, Costs{});
  histories_.assign(runs, History{});
  const auto better = [](const Extension& a, const Extension& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.beam != b.beam ? a.beam < b.beam : a.disk < b.disk;
  };
  PlaceMask decided = 0;
  for (int step = 0; step < cipher_.places(); ++step) {
    const int place = columns_.placeAt(step);
    decided |= placeBit(place);
    extend(start, step, decided, stop);
    if (stop.asked() || extensions_.empty()) return {};
    if (extensions_.size() > width) {
      std::nth_element(extensions_.begin(), extensions_.begin() + static_cast<std::ptrdiff_t>(width), extensions_.end(),
                       better);
      extensions_.resize(width);
    }
    std::sort(extensions_.begin(), extensions_.end(), better);

    const auto [from, to] = columns_.runsAt(step);
    nextOrders_.resize(extensions_.size() * places);
    nextUsed_.resize(extensions_.size());
    nextCosts_.resize(extensions_.size());
    nextHistories_.resize(extensions_.size() * runs);
    for (std::size_t e = 0; e < extensions_.size(); ++e) {
      const Extension& x = extensions_[e];
      std::copy_n(&orders_[x.beam * places], places, &nextOrders_[e * places]);
      nextOrders_[e * places + static_cast<std::size_t>(place)] = static_cast<std::int8_t>(x.disk);
      nextUsed_[e] = used_[x.beam] | diskBit(x.disk);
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
  for (std::size_t b = 0; b < std::min(keep, used_.size()); ++b) complete.push_back({orderOf(b), costs_[b]});
  return complete;
}

Order BeamSearch::orderOf(std::size_t beam) const {
  const auto places = static_cast<std::size_t>(cipher_.places());
  Order order{};
  std::copy_n(&orders_[beam * places], places, order.begin());
  return order;
}

void BeamSearch::report(const Start& start, PlaceMask decided, BreakTrace& trace) const {
  TracedOrder step;
  step.shiftCode = start.code;
  step.places = std::popcount(decided);
  const Order best = orderOf(0);
  step.order = cipher_.orderText(best, decided, kUnknownDisk);
  step.bits = bitsOf(cheaper(costs_.front()));
  const DecodeTable& table = *cipher_.table;
  for (int k = 0; k < cipher_.places() && static_cast<std::size_t>(k) < cipher_.searched; ++k) {
    const auto place = static_cast<std::size_t>(k);
    step.firstLine.push_back(
        (decided >> k & 1) == 0
            ? kUnknownLetter
            : static_cast<char>('A' + table.letters(best[place], start.code)[cipher_.letters[place]]));
  }
  trace.placeChosen(step);
}

}  // namespace zw
