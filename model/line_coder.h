// Messages of any length, done as on the device: the letters are cut into lines
// of 25, and each line is set in the reading row from column 0 on and read off
// the exit row, with the same disk order and shift code for every line. Reading
// and writing the text, and reporting bad input, are left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "model/cylinder.h"
#include "model/letters.h"

namespace zw {

class LineCoder {
public:
  // `diskOrder` must be a usable disk order (usableDiskOrder), else this
  // throws std::invalid_argument;
  // `shiftCode` is taken as typed and signed as a run of `mode` signs it.
  LineCoder(std::string_view diskOrder, std::int32_t shiftCode, Mode mode);

  // Appends to `out` what `chunk` yields: every letter that stays after
  // upperCase (model/letters.h), only A..Z, is replaced by its
  // column's exit letter, and a line end follows every 25th. A text may come
  // in pieces of any size, split anywhere, even inside a UTF-8 character.
  void feed(std::string_view chunk, std::string& out);

  // Ends the last, shorter line, if there is one; the coder starts afresh.
  void end(std::string& out);

private:
  char* writeLines(const std::uint8_t* letters, std::size_t count, char* p);

  std::array<std::array<char, kLetters>, kDisks> table_{};  // per column, the exit letter of A..Z
  int column_ = 0;                                          // column of the next letter
  LetterReader reader_;
};

// The lines of a whole text, as a LineCoder makes them.
std::string codeText(std::string_view diskOrder, std::int32_t shiftCode, Mode mode, std::string_view text);

}  // namespace zw
