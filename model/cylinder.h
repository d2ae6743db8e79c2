// The cylinder's state and the rules that turn it into letters: disk order,
// effective shift, the letter in a row, the exit letter, the two reading rows,
// what a frame and a run take from the fields' texts. Reading the widgets and
// drawing are left to the window and the view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/disk_set.h"
#include "model/random.h"
#include "model/shift_code.h"

namespace zw {

// The alphabets on the axle, from the left column to the right, as a frame and
// a run read them off the disk order: the first `count` of `alphabets`.
struct Columns {
  std::array<std::string_view, kMostSetDisks> alphabets{};
  int count = 0;

  std::string_view alphabet(int k) const { return alphabets[static_cast<std::size_t>(k)]; }
};

// Everything the program remembers between handlers. main owns it, the window
// and the turning layer work on it. A set of N disks uses the first N columns.
struct State {
  std::array<std::int32_t, kMostSetDisks> positions{};  // letter index in the reading row, 0..L-1 of L letters
  std::array<double, kMostSetDisks> turnOffsets{};      // extra angle while a step animates, radians
  std::string entryRow;                                 // entry row of the last complete frame
  std::string exitRow;                                  // exit row of the last complete frame
  bool ready = true;                                    // false while a run or a whole-cylinder turn goes on
  Random random;                                        // the shuffle's generator; only a shuffle advances it

  void reset();  // every position and offset to 0

  // Rebuilds entryRow and exitRow as a frame does: for every column, left to
  // right, the letter in the reading row and the exit letter `shift`
  // (the effective shift) places on. The order must be usable.
  void buildReadingRows(const Alphabets& alphabets, std::string_view diskOrder, std::int64_t shift);
  // The same for the columns of any set of disks.
  void buildReadingRows(const Columns& columns, std::int64_t shift);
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

// The columns of a usable order of the M-94 set (25 disk letters).
Columns columnsOf(const Alphabets& alphabets, std::string_view diskOrder);

// What a frame of the cylinder of `set` takes from the fields, as
// frameSettings does for the M-94 set: the columns of the order typed, or of
// the set's disks in their own order (for the M-94 set kDefaultDiskOrder)
// while the text is no usable order for the set, and the shift code counted
// round the set's letters (a negative one raised once by their number). Throws
// ConversionError when the shift code is not a whole number.
struct CylinderSettings {
  Columns columns;
  std::int64_t shift;
};
CylinderSettings cylinderSettings(const DiskSet& set, std::string_view diskOrderText, std::string_view shiftCodeText);

// The order of `set` the text names, or none while it is no usable order
// (for the M-94 set: 25 disk letters).
std::optional<DiskOrder> usableOrder(const DiskSet& set, std::string_view diskOrderText);

// The set's disks in their own order, as the set writes it: kDefaultDiskOrder
// for the M-94 set, "1,2,...,N" for any other.
std::string defaultOrderText(const DiskSet& set);

// The order a frame draws and a key names while the field holds
// `diskOrderText`: a usable order as the set writes it, else
// defaultOrderText. For the M-94 set drawnDiskOrder gives the same without
// a copy.
std::string drawnOrderText(const DiskSet& set, std::string_view diskOrderText);

// The message a run sets: the letters A..Z of the field's text (upper-cased
// by the field already; umlauts and everything else fall away), at most 25.
std::string runMessage(std::string_view text);

// The same on the disks of `set`: the letters the set carries, at most one a disk.
std::string runMessage(std::string_view text, const DiskSet& set);

// Letter in row `row` (-7..7) of a disk standing at `position` (0..L-1 of its
// L letters), counted round the disk.
char rowLetter(std::string_view alphabet, std::int32_t position, int row);

// Letter `shift` places on from the reading-row letter, cyclically.
char exitLetter(std::string_view alphabet, std::int32_t position, std::int64_t shift);

// Alphabet of the disk standing in column k under the given (usable) order.
inline std::string_view columnAlphabet(const Alphabets& alphabets, std::string_view diskOrder, int k) {
  return alphabets[static_cast<std::size_t>(diskIndex(diskOrder[static_cast<std::size_t>(k)]))];
}

}  // namespace zw
