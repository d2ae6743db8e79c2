// What every disk shows in every row: for a cipher letter in the reading row,
// the letter that decoding with shift code -N reads off it, N rows away. Built
// once from the disk alphabets with the model's own rules, so that ranking and
// searching read the same rows as decode does; which disks stand where is
// left to the caller.
#pragma once

#include <array>
#include <cstdint>

#include "model/constants.h"
#include "model/shift_code.h"

namespace zw {

class DecodeTable {
public:
  // The 26 letters (0..25) that decoding a message encoded with shift code
  // `code` gives on `disk` (0..24, disk B..Z), indexed by the cipher letter (0..25).
  const std::array<std::uint8_t, kLetters>& letters(int disk, ShiftCode code) const {
    return letters_[static_cast<std::size_t>(disk)][static_cast<std::size_t>(code.rows())];
  }

  // The table of the program's disk alphabets.
  static const DecodeTable& builtIn();

private:
  DecodeTable();

  std::array<std::array<std::array<std::uint8_t, kLetters>, kLetters>, kDisks> letters_{};
};

}  // namespace zw
