// A set of disks: N alphabets over one set of letters, the names of its disks,
// and how a disk order is read and written for it. The M-94 set is built in
// (its alphabets are model/alphabets.h); any other comes from a text, one
// alphabet a line. Saying a fault to the user is left to the caller.
//
// The text of a set, UTF-8:
// - one alphabet a line, its letters one after another; blanks and tabs
//   around it do not count, nor a line end of \r\n, nor a byte order mark
//   at the start of the text; a..z are taken as A..Z;
// - a line that is blank, or whose first character after blanks is '#', is
//   skipped;
// - every disk carries the same letters, each once: all of A..Z, or A..Z less
//   some, kFewestSetLetters at least; the first disk says which;
// - kFewestSetDisks to kMostSetDisks disks, named 1..N in the order of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/random.h"

namespace zw {

// The disks from the left column to the right, each by its item number in the
// set, 0..N-1.
using DiskOrder = std::vector<int>;

class DiskSet {
public:
  // The 25 disks of the M-94 set, named by their letters B..Z, or by their
  // numbers 1..25 in that order.
  static const DiskSet& m94();

  int disks() const { return static_cast<int>(alphabets_.size()); }
  // The letters every disk carries, in the order of A..Z.
  std::string_view letters() const { return letters_; }
  // The alphabet of disk `disk` (0..N-1) round its rim, beginning at position 0.
  std::string_view alphabet(int disk) const { return alphabets_[static_cast<std::size_t>(disk)]; }
  // "B".."Z" for the M-94 set, "1".."N" for any other.
  std::string diskName(int disk) const;
  bool namedByLetters() const { return namedByLetters_; }

  // The order as the set writes it: disk letters one after another for the
  // M-94 set, numbers separated by commas for any other.
  std::string orderText(const DiskOrder& order) const;

  friend bool operator==(const DiskSet&, const DiskSet&) = default;

private:
  friend struct DiskSetReader;

  std::vector<std::string> alphabets_;
  std::string letters_;
  bool namedByLetters_ = false;
};

// `disks` (kFewestSetDisks..kMostSetDisks, else std::invalid_argument) alphabets
// of all of A..Z, each drawn alike from every arrangement, for a class that
// makes a cylinder of its own.
DiskSet randomDiskSet(int disks, SeededRandom& random);

// The set as its text: one alphabet a line.
std::string diskSetText(const DiskSet& set);

// What is wrong with the text of a set, and where.
struct DiskSetFault {
  std::size_t line = 0;  // 1, 2, ...; 0 for the text as a whole
  std::string what;      // e.g. "the letter Q twice, at places 3 and 17"
};

std::variant<DiskSet, DiskSetFault> parseDiskSet(std::string_view text);

// The set in the file `fileName`. A file that cannot be read, or holds more
// than kMostSetFileBytes, is a fault of the whole file.
inline constexpr std::size_t kMostSetFileBytes = std::size_t{1} << 20;
std::variant<DiskSet, DiskSetFault> loadDiskSet(const std::string& fileName);

// "FILE:LINE: WHAT", or "FILE: WHAT" for the file as a whole: one line, as
// compilers name a place in a file.
std::string faultMessage(std::string_view fileName, const DiskSetFault& fault);

// A disk order for `set`: its disks' numbers, each once, separated by commas or
// blanks ("3,17,1, ..."); for the M-94 set also its disk letters, with or
// without separators ("BCD..."). a..z are taken as A..Z. What is wrong with the
// text, for the caller to put after the order it quotes:
// "'37' names no disk; the set has disks 1 to 36", "disk 3 twice, at places 1
// and 5", "24 disks, but the set has 25: disk 7 is missing".
std::variant<DiskOrder, std::string> parseDiskOrder(const DiskSet& set, std::string_view text);

}  // namespace zw
