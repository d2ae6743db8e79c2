#include "analysis/row_sieve.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

// The adds are most of a line's cost, and wider vectors do more of them at
// once: where the processor has them, they are taken as the program starts.
// Not under the sanitizers, whose runtimes are not yet up when the choice is
// made (ThreadSanitizer's builds then crash before main).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define ZW_WIDEST_VECTORS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define ZW_WIDEST_VECTORS
#endif

namespace zw {

namespace {

// -x round a disk of `rows` letters.
std::size_t back(std::size_t x, int rows) {
  const auto r = static_cast<std::size_t>(rows);
  return (r - x % r) % r;
}

// [first][second]: what a letter costs after one letter, or with first
// kNoLetterBefore at the start of a text. Read from the model once: its
// rows are scattered over megabytes, and a reader is made for every message.
using PairCosts = std::array<std::array<LetterCosts, kLetters>, kLetters + 1>;

const PairCosts& pairCosts() {
  static const PairCosts costs = [] {
    const LanguageModel& model = LanguageModel::builtIn();
    PairCosts after{};
    for (int first = 0; first < kLetters; ++first) {
      const History history = model.next(History{}, first);
      for (int second = 0; second < kLetters; ++second)
        after[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)] = model.costs(history, second);
    }
    for (int letter = 0; letter < kLetters; ++letter)
      after[kNoLetterBefore][static_cast<std::size_t>(letter)] = model.costs(History{}, letter);
    return after;
  }();
  return costs;
}

// [(first * (kLetters + 1) + second) * kLetters + third]: what the third
// letter costs after the first two, each kNoLetterBefore at the start of a
// text; both languages, a byte each. Read from the model once, when first
// needed: the pairs are among them, but the triples' 18,278 reads cost a
// process some 2 ms where the pairs' 702 cost under 1, and most processes
// never need a triple.
using TripleCosts = std::vector<std::array<std::uint8_t, kLanguageCount>>;

const TripleCosts& tripleCosts() {
  static const TripleCosts costs = [] {
    const LanguageModel& model = LanguageModel::builtIn();
    TripleCosts after(std::size_t{kLetters + 1} * (kLetters + 1) * kLetters);
    for (int first = 0; first <= kLetters; ++first) {
      for (int second = 0; second <= kLetters; ++second) {
        // No letter before the second, none before the first either.
        if (first != kNoLetterBefore && second == kNoLetterBefore) continue;
        History history;
        if (first != kNoLetterBefore) history = model.next(history, first);
        if (second != kNoLetterBefore) history = model.next(history, second);
        for (int third = 0; third < kLetters; ++third) {
          const LetterCosts letter = model.costs(history, third);
          auto& entry =
              after[(static_cast<std::size_t>(first) * (kLetters + 1) + static_cast<std::size_t>(second)) * kLetters +
                    static_cast<std::size_t>(third)];
          for (std::size_t language = 0; language < kLanguageCount; ++language)
            entry[language] = static_cast<std::uint8_t>(letter[language]);
        }
      }
    }
    return after;
  }();
  return costs;
}

}  // namespace

RowSieve::RowSieve(const DiskSet& set, std::span<const int> disks)
    : rows_(static_cast<int>(set.letters().size())),
      columns_(disks.size()),
      places_(disks.size() * kLetters),
      rims_(disks.size() * 2 * kLetters),
      costs_(disks.size() * kColumnBytes) {
  for (std::size_t lane = 0; lane < kLanes; ++lane)
    pastLastCode_[lane] = lane + 1 < static_cast<std::size_t>(rows_) ? 0 : kNoRow;
  const PairCosts& after = pairCosts();

  const auto rows = static_cast<std::size_t>(rows_);
  // Code N reads the letter N places before the cipher letter: for a first
  // letter at place p, code 1 reads at x0 = 1 - p round the disk, and the
  // pair's diagonal is how far the second letter's place is from p.
  for (std::size_t place = 0; place < rows; ++place) {
    const std::size_t x0 = back(place + rows - 1, rows_);
    for (std::size_t next = 0; next < rows; ++next)
      runs_[place * kLetters + next] =
          static_cast<std::uint16_t>(((next + rows - place) % rows) * kRunBytes + x0 * kLanguageCount);
    runs_[kLetters * kLetters + place] = static_cast<std::uint16_t>(x0 * kLanguageCount);
  }
  for (std::size_t column = 0; column < columns_; ++column) {
    const std::string_view alphabet = set.alphabet(disks[column]);
    for (std::size_t place = 0; place < rows; ++place) {
      const auto letter = static_cast<std::uint8_t>(alphabet[place] - 'A');
      places_[column * kLetters + letter] = static_cast<std::uint8_t>(place);
      rims_[column * 2 * kLetters + place] = rims_[column * 2 * kLetters + rows + place] = letter;
    }
    const std::string_view previous = column == 0 ? std::string_view() : set.alphabet(disks[column - 1]);
    for (std::size_t diagonal = 0; diagonal < kDiagonals; ++diagonal) {
      if (column > 0 && diagonal >= rows) break;
      std::uint8_t* run = costs_.data() + column * kColumnBytes + diagonal * kRunBytes;
      for (std::size_t x = 0; x < rows; ++x) {
        // The place on the column's disk (and on the one before) of the letter read.
        const std::size_t u = x == 0 ? 0 : rows - x;
        const std::size_t before = column == 0 ? diagonal : static_cast<std::size_t>(previous[u] - 'A');
        const std::size_t v = column == 0 ? u : u + diagonal - (u + diagonal >= rows ? rows : 0);
        const auto letter = static_cast<std::size_t>(alphabet[v] - 'A');
        for (std::size_t language = 0; language < kLanguageCount; ++language)
          run[x * kLanguageCount + language] = static_cast<std::uint8_t>(after[before][letter][language]);
      }
      // Round the disk again, as far as a run reaches.
      for (std::size_t x = rows; x < kRun; ++x) {
        for (std::size_t language = 0; language < kLanguageCount; ++language)
          run[x * kLanguageCount + language] = run[(x - rows) * kLanguageCount + language];
      }
    }
  }
}

ZW_WIDEST_VECTORS RowSieve::Sifted RowSieve::sift(std::span<const std::uint8_t> cipher, int before) const {
  // Sums of at most kMostSetDisks costs of a byte each: 16 bits hold them.
  static_assert(kMostSetDisks * 255 < kNoRow);
  // Lane by lane, each language's sum side by side, as the table holds them.
  std::array<std::uint16_t, kLanes * kLanguageCount> sums{};
  const std::size_t length = std::min(cipher.size(), columns_);
  if (length > 0) {
    const std::uint8_t* column = costs_.data();
    std::size_t place = places_[cipher[0]];
    std::size_t run = static_cast<std::size_t>(before) * kRunBytes + runs_[kLetters * kLetters + place];
    for (std::size_t k = 0;;) {
      // Copied first: bytes may alias the sums, and the adds would not be vectorised.
      std::array<std::uint8_t, sums.size()> costs;
      std::memcpy(costs.data(), column + run, costs.size());
      for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += costs[i];
      if (++k == length) break;
      column += kColumnBytes;
      const std::size_t next = places_[k * kLetters + cipher[k]];
      run = runs_[place * kLetters + next];
      place = next;
    }
  }
  // Each row read as the language it reads better as; a lane past the last code never leads.
  std::array<std::uint16_t, kLanes> best{};
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    best[lane] = sums[lane * kLanguageCount];
    for (std::size_t language = 1; language < kLanguageCount; ++language)
      best[lane] = std::min(best[lane], sums[lane * kLanguageCount + language]);
  }
  for (std::size_t lane = 0; lane < kLanes; ++lane) best[lane] |= pastLastCode_[lane];
  std::uint16_t leader = kNoRow;
  for (const std::uint16_t cost : best) leader = std::min(leader, cost);
  const auto limit = static_cast<std::uint16_t>(std::min<int>(leader + kSieveMargin, kNoRow));
  Sifted sifted;
  for (std::size_t lane = 0; lane < kLanes; ++lane) sifted.near |= std::uint32_t{best[lane] < limit} << lane;
  // One row near is the leader; of several, the leader is looked for.
  const std::size_t first = (sifted.near & (sifted.near - 1)) == 0
                                ? static_cast<std::size_t>(std::countr_zero(sifted.near))
                                : static_cast<std::size_t>(std::find(best.begin(), best.end(), leader) - best.begin());
  for (std::size_t language = 0; language < kLanguageCount; ++language)
    sifted.bestCosts[language] = sums[first * kLanguageCount + language];
  return sifted;
}

RowSieve::Sifted RowSieve::siftTriples(std::span<const std::uint8_t> cipher, std::uint32_t near,
                                       std::array<int, 2> before) const {
  const TripleCosts& after = tripleCosts();
  const auto rows = static_cast<std::size_t>(rows_);
  const std::size_t length = std::min(cipher.size(), columns_);
  std::array<std::array<std::int64_t, kLanguageCount>, kLanes> costs{};
  std::int64_t leader = std::numeric_limits<std::int64_t>::max();
  std::size_t first = 0;
  for (std::uint32_t rest = near; rest != 0; rest &= rest - 1) {
    const auto lane = static_cast<std::size_t>(std::countr_zero(rest));
    // Code N reads the letter N places before the cipher letter.
    auto context = static_cast<std::size_t>(before[0]) * (kLetters + 1) + static_cast<std::size_t>(before[1]);
    for (std::size_t k = 0; k < length; ++k) {
      const std::size_t letter = rims_[k * 2 * kLetters + places_[k * kLetters + cipher[k]] + rows - (lane + 1)];
      const auto& cost = after[context * kLetters + letter];
      for (std::size_t language = 0; language < kLanguageCount; ++language) costs[lane][language] += cost[language];
      context = context % (kLetters + 1) * (kLetters + 1) + letter;
    }
    const std::int64_t better = *std::min_element(costs[lane].begin(), costs[lane].end());
    if (better < leader) {
      leader = better;
      first = lane;
    }
  }
  Sifted sifted;
  sifted.bestCosts = costs[first];
  for (std::uint32_t rest = near; rest != 0; rest &= rest - 1) {
    const auto lane = static_cast<std::size_t>(std::countr_zero(rest));
    if (*std::min_element(costs[lane].begin(), costs[lane].end()) < leader + kSieveMargin)
      sifted.near |= std::uint32_t{1} << lane;
  }
  return sifted;
}

}  // namespace zw
