// What every disk of a set shows in every row: for a cipher letter in the
// reading row, the letter that decoding with shift code -N reads off it, N
// rows away. Built once from the set's alphabets with the model's own rules,
// so that ranking and searching read the same rows as decode does; which
// disks stand where is left to the caller. The letters are those of A..Z
// (0..25), whatever the set carries: a set of fewer letters leaves the others
// unused, and the language model reads every set's rows alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "model/disk_set.h"
#include "model/shift_code.h"

namespace zw {

class DecodeTable {
public:
  explicit DecodeTable(const DiskSet& set);

  // The table of the M-94 set.
  static const DecodeTable& builtIn();
  // The table of `set`: the built-in one for the M-94 set, else made.
  static std::shared_ptr<const DecodeTable> of(const DiskSet& set);

  // The 26 letters (0..25) that decoding a message encoded with shift code
  // `code` gives on `disk` (0..disks()-1), indexed by the cipher letter
  // (0..25); a letter the set lacks reads as 0.
  const std::array<std::uint8_t, kLetters>& letters(int disk, ShiftCode code) const {
    return letters_[static_cast<std::size_t>(disk) * kLetters + static_cast<std::size_t>(code.rows())];
  }

  // The disks whose letter `plain` stands `code` rows above `cipher`: bit d for disk d.
  std::uint64_t carriers(ShiftCode code, int cipher, int plain) const {
    return carriers_[(static_cast<std::size_t>(code.rows()) * kLetters + static_cast<std::size_t>(cipher)) * kLetters +
                     static_cast<std::size_t>(plain)];
  }

  int disks() const { return disks_; }
  // Letters on every disk, and so rows round it.
  int rows() const { return rows_; }
  // The codes a message may be written with: 1..lastCode().
  std::int32_t lastCode() const { return rows_ - 1; }
  std::size_t codes() const { return static_cast<std::size_t>(rows_ - 1); }
  // Bit i: the disks carry 'A' + i.
  std::uint32_t carried() const { return carried_; }
  bool m94() const { return m94_; }

private:
  int disks_;
  int rows_;
  std::uint32_t carried_ = 0;
  bool m94_;
  std::vector<std::array<std::uint8_t, kLetters>> letters_;  // [disk * kLetters + rows]
  std::vector<std::uint64_t> carriers_;                      // [(rows * kLetters + cipher) * kLetters + plain]
};

// Of `letters` (0..25), those that `carried` (bit i: 'A' + i) holds, as the
// coder keeps them: `letters` itself when it holds all of them, else kept in
// `kept`; those that fall away are added to `dropped`.
std::span<const std::uint8_t> carriedLetters(std::span<const std::uint8_t> letters, std::uint32_t carried,
                                             std::vector<std::uint8_t>& kept, std::size_t& dropped);

// The disks of an M-94 order of disk letters B..Z, which must be a usable
// disk order (usableDiskOrder); std::invalid_argument if not.
DiskOrder m94Disks(std::string_view order);

// The disks of `order` on `set`, one for each of its places; std::invalid_argument
// for an order of another length or a disk the set lacks.
std::array<int, kMostSetDisks> columnDisks(const DiskSet& set, const DiskOrder& order);

}  // namespace zw
