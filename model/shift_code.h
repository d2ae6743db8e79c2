// The shift code: how many rows the secret message lies below the plain one,
// and the rules by which a run signs the code typed into its field. Inside the
// program a code has one sign, the one encoding takes (rows below, counted
// round the disk); where a code is shown or read as a number, signedFor turns
// it into the number the mode at hand takes. Reading a field is left to the
// callers; which row a message reads best on is left to analysis/.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "model/constants.h"
#include "model/random.h"

namespace zw {

// What a run does: encoding sets the plain message in the reading row and reads
// the secret one off the exit row; decoding does the reverse.
enum class Mode { encode, decode };

// True when a run of `mode` turns the shift code's sign: encoding works with
// zero or a positive code, decoding with zero or a negative one.
bool flipsShiftCode(std::int32_t shiftCode, Mode mode);

// The shift code a run works with: the code, its sign turned where flipsShiftCode
// says so. The negation wraps at 32 bits, so -2147483648 stays itself.
std::int32_t runShiftCode(std::int32_t shiftCode, Mode mode);

// The shift code as the exit row uses it: negative codes are raised by 26 once.
std::int64_t effectiveShift(std::int32_t shiftCode);

class ShiftCode {
public:
  constexpr ShiftCode() = default;
  // `rowsBelow`: 0..letters-1 of the disks.
  constexpr explicit ShiftCode(std::int32_t rowsBelow) : rows_(rowsBelow) {}

  // The code of a run of `mode` whose field holds `typed`, any whole number:
  // signed as the run signs it, the rows counted round a disk of `letters`
  // letters (those of the M-94 set unless told).
  static ShiftCode ofRun(std::int32_t typed, Mode mode, int letters = kLetters);

  // Rows the secret message lies below the plain one, 0..letters-1.
  constexpr std::int32_t rows() const { return rows_; }

  // The number a run of `mode` takes for this code: the rows for encoding, their
  // negative for decoding. Every text of a code the program writes or reads is
  // this number: kodieren's and brechen's codes are for encoding, dekodieren's,
  // zeilen's and the window's (whose field a decode leaves negative) for decoding.
  constexpr std::int32_t signedFor(Mode mode) const { return mode == Mode::encode ? rows_ : -rows_; }

  friend constexpr auto operator<=>(ShiftCode, ShiftCode) = default;

private:
  std::int32_t rows_ = 0;
};

// A message written with a row of its own for every line: a code per line.
using LineCodes = std::vector<ShiftCode>;

// The rows a message may have been written off: every row but the message's
// own. Reading and breaking consider all of them; kodieren's random rows keep
// off the message's neighbours as well (kFirstRandomCode..kLastRandomCode).
inline constexpr std::int32_t kFirstCode = 1;
inline constexpr std::int32_t kLastCode = kLetters - 1;
inline constexpr std::size_t kCodes = kLastCode - kFirstCode + 1;
inline constexpr std::int32_t kFirstRandomCode = 2;
inline constexpr std::int32_t kLastRandomCode = kLetters - 2;

// Rows drawn for the lines of a message, each from kFirstRandomCode to
// kLastRandomCode alike, as a clerk chose them: a seed repeats the draw. On
// disks of other than 26 letters the last is the number of letters less 2.
class RandomCodes {
public:
  explicit RandomCodes(std::uint64_t seed, int letters = kLetters) : random_(seed), letters_(letters) {}
  ShiftCode next();

private:
  SeededRandom random_;
  int letters_;
};

}  // namespace zw
