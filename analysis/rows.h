// A line of cipher letters read on every other row of the cylinder, the most
// readable row first: what a receiver without the shift code does by eye.
// Cutting a message into lines and printing are left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/decode_table.h"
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
  // On the M-94 set: `order` must be a usable disk order (usableDiskOrder);
  // std::invalid_argument if not.
  explicit RowRanker(std::string_view order);
  // On any set, with one of its disks at each of its places (else std::invalid_argument).
  RowRanker(const DiskSet& set, const DiskOrder& order);

  // The other rows of `cipherLine` (25 on the M-94 set): up to a letter a
  // disk, each of the set's letters, set from column 0 on, as a line of a
  // message or its shorter last line. Sorted by score, best first; equal
  // costs keep the order of the codes, 1 first. An empty line has no rows.
  // std::invalid_argument for a longer line or another character.
  std::vector<RankedRow> rank(std::string_view cipherLine) const;

private:
  std::shared_ptr<const DecodeTable> table_;
  std::array<int, kMostSetDisks> disks_{};  // disk number (0..N-1) in each column
};

}  // namespace zw
