// What every disk shows in every row: for a cipher letter in the reading row,
// the letter that decoding with shift code -N reads off it, N rows away. Built
// once from the disk alphabets with the model's own rules, so that ranking and
// searching read the same rows as decode does; which disks stand where is
// left to the caller.
#pragma once

#include <array>
#include <cstdint>

#include "model/constants.h"

namespace zw {

// N of a shift code -N that reads another row than the cipher line: 1..25.
inline constexpr int kFirstRow = 1;
inline constexpr int kLastRow = kLetters - 1;

class DecodeTable {
public:
  // The 26 letters (0..25) that decoding with shift code -rows (0..25) gives
  // on `disk` (0..24, disk B..Z), indexed by the cipher letter (0..25).
  const std::array<std::uint8_t, kLetters>& letters(int disk, int rows) const {
    return letters_[static_cast<std::size_t>(disk)][static_cast<std::size_t>(rows)];
  }

  // The table of the program's disk alphabets.
  static const DecodeTable& builtIn();

private:
  DecodeTable();

  std::array<std::array<std::array<std::uint8_t, kLetters>, kLetters>, kDisks> letters_{};
};

}  // namespace zw
