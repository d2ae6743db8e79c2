// Messages of any length, done as on the device: the letters are cut into lines
// of as many as the cylinder has disks (25 on the M-94 set), and each line is
// set in the reading row from column 0 on and read off the exit row, with the
// same disk order for every line and the same shift code, or a code of its own
// for every line. Reading and writing the text, and reporting bad input, are
// left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "model/cylinder.h"
#include "model/disk_set.h"
#include "model/letters.h"
#include "model/shift_code.h"

namespace zw {

class LineCoder {
public:
  // The code of line `line` (0, 1, ...), asked for as the line begins.
  using CodeOfLine = std::function<ShiftCode(std::size_t line)>;

  // On the M-94 set. `diskOrder` must be a usable disk order (usableDiskOrder),
  // else this throws std::invalid_argument;
  // `shiftCode` is taken as typed and signed as a run of `mode` signs it.
  LineCoder(std::string_view diskOrder, std::int32_t shiftCode, Mode mode);
  // The same code for every line.
  LineCoder(std::string_view diskOrder, ShiftCode code, Mode mode);
  // A code of its own for every line.
  LineCoder(std::string_view diskOrder, CodeOfLine codeOf, Mode mode);

  // The same on any set of disks: `order` puts one of its disks in each of its
  // columns (else std::invalid_argument), a line holds as many letters, and a
  // letter the set does not carry falls away (droppedLetters). The codes count
  // rows round the set's disks; the set may go once the coder is made.
  LineCoder(const DiskSet& set, const DiskOrder& order, std::int32_t shiftCode, Mode mode);
  LineCoder(const DiskSet& set, const DiskOrder& order, ShiftCode code, Mode mode);
  LineCoder(const DiskSet& set, const DiskOrder& order, CodeOfLine codeOf, Mode mode);

  // Appends to `out` what `chunk` yields: every letter that stays after
  // upperCase (model/letters.h), only A..Z and only those on the disks, is
  // replaced by its column's exit letter, and a line end follows every line
  // full. A text may come in pieces of any size, split anywhere, even inside a
  // UTF-8 character.
  void feed(std::string_view chunk, std::string& out);

  // The same for letters (0..25) that a reader of the text already took from
  // it (gatherLetters, LetterReader), so that it need not read them twice.
  void feedLetters(std::span<const std::uint8_t> letters, std::string& out);

  // Ends the last, shorter line, if there is one; the coder starts afresh.
  void end(std::string& out);

  // Letters of A..Z fed since the coder was made that its disks do not
  // carry, which fell away; end leaves the count as it is.
  std::size_t droppedLetters() const { return dropped_; }

private:
  using Table = std::array<std::array<char, kLetters>, kMostSetDisks>;  // per column, the exit letter of A..Z

  LineCoder(const DiskSet& set, const DiskOrder& order, Mode mode);
  const Table& tableOf(ShiftCode code);
  void beginLine();
  std::span<const std::uint8_t> keepCarried(std::span<const std::uint8_t> letters);
  char* writeLines(const std::uint8_t* letters, std::size_t count, char* p);

  std::string alphabets_;  // the columns' alphabets, one after another
  int columns_;
  int letters_;            // on every disk
  std::uint32_t carried_;  // bit i: the disks carry 'A' + i
  Mode mode_;
  CodeOfLine codeOf_;  // none: one code for every line
  std::array<Table, kLetters> tables_{};
  std::uint32_t built_ = 0;       // bit c: tables_[c] is built
  const Table* table_ = nullptr;  // of the line being written
  int column_ = 0;                // column of the next letter
  std::size_t line_ = 0;          // of the next letter
  std::size_t dropped_ = 0;
  LetterReader reader_;
  std::vector<std::uint8_t> kept_;  // the letters of a piece that the disks carry
};

// The lines of a whole text, as a LineCoder makes them.
std::string codeText(std::string_view diskOrder, std::int32_t shiftCode, Mode mode, std::string_view text);
std::string codeText(std::string_view diskOrder, ShiftCode code, Mode mode, std::string_view text);
// With a code of its own for every line; the lines past the last code keep it.
std::string codeText(std::string_view diskOrder, const LineCodes& codes, Mode mode, std::string_view text);

}  // namespace zw
