#include "analysis/placements.h"

#include <algorithm>
#include <bit>

#include "analysis/decode_table.h"

namespace zw {

namespace {

// Whether distinct disks can stand at `places`, each one allowed there
// (augmenting paths; at most kMostSetDisks places).
bool matchable(const Allowed& allowed, PlaceMask places) {
  std::array<int, kMostSetDisks> placeOf;
  placeOf.fill(-1);
  const auto augment = [&](auto& self, int place, DiskMask& seen) -> bool {
    for (DiskMask free = allowed[static_cast<std::size_t>(place)] & ~seen; free != 0; free &= free - 1) {
      const int disk = std::countr_zero(free);
      seen |= diskBit(disk);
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
// from the last of `count` places to place 0; the earliest of equal runs. The
// search starts there, so that its first places are those the words decide
// and the places after them are read after the words' letters.
int firstOfLongestRun(PlaceMask places, int count) {
  if (places == everyOf(count) || places == 0) return 0;
  int first = 0;
  int longest = 0;
  for (int k = 0; k < count; ++k) {
    if ((places >> k & 1) == 0 || (places >> ((k + count - 1) % count) & 1) != 0) continue;
    int length = 0;
    while ((places >> ((k + length) % count) & 1) != 0) ++length;
    if (length > longest) {
      longest = length;
      first = k;
    }
  }
  return first;
}

std::string fixedOrder(const Cipher& cipher, const Start& start) {
  Order order{};
  for (PlaceMask rest = start.fixed; rest != 0; rest &= rest - 1) {
    const int place = std::countr_zero(rest);
    order[static_cast<std::size_t>(place)] =
        static_cast<std::int8_t>(std::countr_zero(start.allowed[static_cast<std::size_t>(place)]));
  }
  return cipher.orderText(order, start.fixed, kUnknownDisk);
}

// Every way the words' placements stand together under `code`, the word with
// the fewest placements first, until `starts` holds `most`.
void combine(const std::vector<const Placements*>& byWord, std::size_t level, const Start& sofar, ShiftCode code,
             int places, std::size_t most, std::vector<Start>& starts, StopPoll& stop) {
  const auto count = static_cast<std::size_t>(places);
  if (starts.size() >= most || stop.ends(count * count)) return;
  if (level == byWord.size()) {
    starts.push_back(sofar);
    return;
  }
  for (const Placement& p : byWord[level]->found) {
    if (p.start.code != code) continue;
    if (level == 0) {
      combine(byWord, level + 1, p.start, code, places, most, starts, stop);
      continue;
    }
    Allowed allowed{};
    for (std::size_t k = 0; k < count; ++k) allowed[k] = sofar.allowed[k] & p.start.allowed[k];
    if (auto start = startFrom(sofar.code, allowed, sofar.narrowed | p.start.narrowed, places)) {
      combine(byWord, level + 1, *start, code, places, most, starts, stop);
    }
  }
}

}  // namespace

std::optional<Start> startFrom(ShiftCode code, const Allowed& narrowed, PlaceMask places, int count) {
  if (!matchable(narrowed, places)) return std::nullopt;
  Start start{code, narrowed, places, 0, 0};
  for (bool changed = true; changed;) {
    changed = false;
    for (PlaceMask rest = places & ~start.fixed; rest != 0; rest &= rest - 1) {
      const int place = std::countr_zero(rest);
      const DiskMask only = start.allowed[static_cast<std::size_t>(place)];
      if (std::popcount(only) != 1) continue;
      start.fixed |= placeBit(place);
      for (int k = 0; k < count; ++k) {
        if (k != place) start.allowed[static_cast<std::size_t>(k)] &= ~only;
      }
      changed = true;
    }
  }
  start.first = firstOfLongestRun(start.fixed != 0 ? start.fixed : places, count);
  return start;
}

Placements placementsOf(const Cipher& cipher, const std::vector<std::uint8_t>& word, std::size_t most, StopPoll& stop) {
  Placements result;
  if (word.size() > cipher.letters.size()) return result;
  const DecodeTable& table = *cipher.table;
  // Message position first, so that the earliest placements are the ones kept.
  for (std::size_t at = 0; at + word.size() <= cipher.letters.size(); ++at) {
    if (stop.ends(table.codes() * word.size())) return result;
    for (std::int32_t rows = kFirstCode; rows <= table.lastCode(); ++rows) {
      const ShiftCode code(rows);
      Allowed allowed{};
      std::fill_n(allowed.begin(), cipher.places(), cipher.everyDisk());
      PlaceMask places = 0;
      bool stands = true;
      for (std::size_t j = 0; j < word.size() && stands; ++j) {
        const std::size_t place = (at + j) % cipher.lineLength();
        allowed[place] &= table.carriers(code, cipher.letters[at + j], word[j]);
        places |= placeBit(static_cast<int>(place));
        stands = allowed[place] != 0;
      }
      if (!stands) continue;
      auto start = startFrom(code, allowed, places, cipher.places());
      if (!start) continue;
      if (result.found.size() == most) {
        result.more = true;
        return result;
      }
      result.found.push_back({at, *start});
    }
  }
  return result;
}

WordStarts startsFromWords(const Cipher& cipher, const std::vector<std::vector<std::uint8_t>>& words, BreakTrace* trace,
                           StopPoll& stop) {
  WordStarts outcome;
  // Longest first: a longer word tells more and stands at fewer places.
  std::vector<std::size_t> sequence(words.size());
  for (std::size_t w = 0; w < sequence.size(); ++w) sequence[w] = w;
  std::stable_sort(sequence.begin(), sequence.end(),
                   [&](std::size_t a, std::size_t b) { return words[a].size() > words[b].size(); });
  std::vector<Placements> telling;
  std::vector<std::vector<std::uint8_t>> seen;
  for (const std::size_t w : sequence) {
    if (stop.asked()) return outcome;
    if (std::find(seen.begin(), seen.end(), words[w]) != seen.end()) continue;
    seen.push_back(words[w]);
    const bool combined = telling.size() < kMostCombinedWords;
    // A word past the ones combined only has to stand somewhere.
    Placements placements = placementsOf(cipher, words[w], combined ? kMostPlacements : 1, stop);
    if (stop.asked()) return outcome;
    if (placements.found.empty()) {
      outcome.status = BreakStatus::wordStandsNowhere;
      outcome.word = w;
      return outcome;
    }
    if (!combined || placements.more) continue;
    if (trace != nullptr) {
      std::string capitals;
      for (const std::uint8_t letter : words[w]) capitals.push_back(static_cast<char>('A' + letter));
      for (const Placement& p : placements.found) {
        trace->wordPlaced({w, capitals, p.at / cipher.lineLength(), static_cast<int>(p.at % cipher.lineLength()),
                           p.start.code, fixedOrder(cipher, p.start)});
      }
    }
    telling.push_back(std::move(placements));
  }
  if (telling.empty()) return outcome;

  std::vector<const Placements*> byWord;
  for (const Placements& p : telling) byWord.push_back(&p);
  std::stable_sort(byWord.begin(), byWord.end(),
                   [](const Placements* a, const Placements* b) { return a->found.size() < b->found.size(); });
  for (std::int32_t rows = kFirstCode; rows <= cipher.table->lastCode() && !stop.asked(); ++rows) {
    combine(byWord, 0, Start{}, ShiftCode(rows), cipher.places(), outcome.starts.size() + kMostStartsPerCode,
            outcome.starts, stop);
  }
  if (outcome.starts.empty()) outcome.status = BreakStatus::wordsNeverStandTogether;
  return outcome;
}

}  // namespace zw
