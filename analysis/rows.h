// A line of cipher letters read on every other row of the cylinder, the most
// readable row first: what a receiver without the shift code does by eye.
// Cutting a message into lines and printing are left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/shift_code.h"

namespace zw {

struct RankedRow {
  ShiftCode shiftCode;  // decoding with it gives `row`
  std::string row;      // letters A..Z, as long as the cipher line
  TextCost cost;        // of the row alone, read from its first letter

  // How readable the row is, for a bar (language_model.h).
  double readability() const;
};

class RowRanker {
public:
  // `order` must be a usable disk order (usableDiskOrder); std::invalid_argument if not.
  explicit RowRanker(std::string_view order);

  // The 25 other rows of `cipherLine`: 0 to 25 letters A..Z, set from column 0
  // on, as a line of a message or its shorter last line. Sorted by score, best
  // first; equal costs keep the order of the codes, 1 first. An empty line
  // has no rows. std::invalid_argument for a longer line or another character.
  std::vector<RankedRow> rank(std::string_view cipherLine) const;

private:
  std::array<int, kDisks> disks_{};  // disk number (0..24) in each column
};

}  // namespace zw
