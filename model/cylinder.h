// The cylinder's state and the rules that turn it into letters: disk order,
// effective shift, the letter in a row, the exit letter, the two reading rows,
// what a frame and a run take from the fields' texts. Reading the widgets and
// drawing are left to the window and the view.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/random.h"
#include "model/shift_code.h"

namespace zw {

// Everything the program remembers between handlers. main owns it, the window
// and the turning layer work on it.
struct State {
  std::array<std::int32_t, kDisks> positions{};  // letter index in the reading row, 0..25
  std::array<double, kDisks> turnOffsets{};      // extra angle while a step animates, radians
  std::string entryRow;                          // entry row of the last complete frame
  std::string exitRow;                           // exit row of the last complete frame
  bool ready = true;                             // false while a run or a whole-cylinder turn goes on
  Random random;                                 // the shuffle's generator; only a shuffle advances it

  void reset();  // every position and offset to 0

  // Rebuilds entryRow and exitRow as a frame does: for every column, left to
  // right, the letter in the reading row and the exit letter `shift`
  // (the effective shift) places on. The order must be usable.
  void buildReadingRows(const Alphabets& alphabets, std::string_view diskOrder, std::int64_t shift);
};

// True when every character is a disk letter B..Z; an empty text is true.
bool allDiskLetters(std::string_view text);

// A disk order is usable when it is 25 characters long and allDiskLetters.
bool usableDiskOrder(std::string_view text);

// The disk order a frame draws with: the field's text, or kDefaultDiskOrder
// while that is no usable order. The result may point into `diskOrderText`.
std::string_view drawnDiskOrder(std::string_view diskOrderText);

// What a frame takes from the fields: the disk order it draws with and the
// effective shift.
struct FrameSettings {
  std::string_view diskOrder;  // the field's text, or kDefaultDiskOrder while that is no usable order
  std::int64_t shift;
};

// Reads the disk order and shift code fields as every frame does. An order
// that is not (yet) 25 disk letters draws as the default order; the field is
// left as typed, since the user may be typing it. Throws ConversionError when
// the shift code is not a whole number. The result may point into diskOrderText.
FrameSettings frameSettings(std::string_view diskOrderText, std::string_view shiftCodeText);

// The message a run sets: the letters A..Z of the field's text (upper-cased
// by the field already; umlauts and everything else fall away), at most 25.
std::string runMessage(std::string_view text);

// Letter in row `row` (-7..7) of a disk standing at `position` (0..25).
char rowLetter(std::string_view alphabet, std::int32_t position, int row);

// Letter `shift` places on from the reading-row letter, cyclically.
char exitLetter(std::string_view alphabet, std::int32_t position, std::int64_t shift);

// Alphabet of the disk standing in column k under the given (usable) order.
inline std::string_view columnAlphabet(const Alphabets& alphabets, std::string_view diskOrder, int k) {
  return alphabets[static_cast<std::size_t>(diskIndex(diskOrder[static_cast<std::size_t>(k)]))];
}

}  // namespace zw
