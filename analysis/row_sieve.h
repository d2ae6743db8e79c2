// A first look at the rows of a line, before the language model reads them:
// every row of the line scored at once by its pairs of neighbouring letters,
// from a table small enough to stay in the processor's cache, where the model
// proper costs a cache miss a letter. Rows that read far worse than the best
// by their pairs are not worth the model's time, and the few rows that some
// lines leave are looked at again by their triples. On prose one row is left
// on nearly every line, and a reader that needs no more than the row may take
// it as it stands.
//
// Why the pairs are cheap: on a disk the plain letter of row N is N places
// before the cipher letter, so for two neighbouring disks the pair of plain
// letters that rows 1, 2, 3, ... read walks along one diagonal of the disks'
// table of pairs. Kept as such diagonals, the pair costs of all rows of a line
// lie side by side, and a line is scored by adding one short run of bytes per
// column.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/disk_set.h"

namespace zw {

// A row whose pairs, or triples, read this much worse than the line's best is
// set aside. On the held-out prose the true row led every other by its pairs
// by at least 12.8 bits, and by less than 20 on one line in 200. Were a text
// drawn from the pairs' own model, a row would lead the true one by 20 bits
// with a chance of at most 2^-20 (a likelihood ratio; Ville's inequality); for
// the 24 others, the better of two languages and the second look by triples
// together below 2^-14 a line: far below the lines the model proper misreads
// (0.07 %).
inline constexpr Cost kSieveMargin = 20 * kCostUnitsPerBit;

// No letter before the line: the text begins with it, or the line before is
// not settled.
inline constexpr int kNoLetterBefore = kLetters;

class RowSieve {
public:
  // `disks`: the disk (0..N-1 of `set`) in each of the order's columns.
  RowSieve(const DiskSet& set, std::span<const int> disks);

  struct Sifted {
    std::uint32_t near = 0;  // bit N - 1 for every code N whose row reads within kSieveMargin of the best
    // What the best row's pairs cost in each language: where the model does
    // not read the line, a stand-in for what it would.
    std::array<std::int64_t, kLanguageCount> bestCosts{};
  };

  // The rows of `cipher`: letters 0..25 the set carries, a letter a column
  // from the first, at most one a column. `before` is the plain letter that
  // ends the line before, or kNoLetterBefore.
  Sifted sift(std::span<const std::uint8_t> cipher, int before) const;

  // The rows of `near` looked at again, by each letter after the two before
  // it: what the pairs leave of a line of prose, its triples nearly always
  // settle, and the model proper is slow. `before` holds the last two plain
  // letters of the line before, the last one last, each kNoLetterBefore if
  // there is none (the second too when the first is none). `near` must hold
  // a row; bestCosts are then what the best row's triples cost.
  Sifted siftTriples(std::span<const std::uint8_t> cipher, std::uint32_t near, std::array<int, 2> before) const;

private:
  // Room for a row of every code from any start on the diagonal, as wide as
  // the lanes the scores are added in.
  static constexpr std::size_t kLanes = 32;
  static constexpr std::size_t kRun = 64;
  static constexpr std::size_t kRunBytes = kRun * kLanguageCount;
  // A column's diagonals: one for each pair of places, or in column 0 one for
  // each letter before it and one for none.
  static constexpr std::size_t kDiagonals = kLetters + 1;
  static constexpr std::size_t kColumnBytes = kDiagonals * kRunBytes;
  static constexpr std::uint16_t kNoRow = 0xFFFF;

  int rows_;
  std::size_t columns_;
  // [column * kLetters + letter]: the letter's place round the column's disk.
  std::vector<std::uint8_t> places_;
  // [column * 2 * kLetters + place]: the letter (0..25) at the place round the
  // column's disk, twice round, so that place - N + rows needs no wrap.
  std::vector<std::uint8_t> rims_;
  // [place * kLetters + next place]: where in a column's costs the run of a
  // pair of letters at these places on their disks begins; [kLetters *
  // kLetters + place] the same for column 0's letter, from the start of its
  // diagonal. Wraps round the disk are looked up here, not worked out: a
  // branch on the letters would be mispredicted half the time, a division
  // cost more than a column's adds.
  std::array<std::uint16_t, (kLetters + 1) * kLetters> runs_{};
  // [column][diagonal][x][language]: the cost of the pair that ends in the
  // column (in column 0, of its letter after the one before) as code x - x0 + 1
  // reads it, x0 being where the run begins.
  std::vector<std::uint8_t> costs_;
  // Per lane: kNoRow past the set's last code, else 0.
  std::array<std::uint16_t, kLanes> pastLastCode_{};
};

}  // namespace zw
