// The disks as cut-out strips on printed pages, for a class to build a strip
// board or a paper cylinder: one strip a disk, side by side in the disk order,
// each with its place, its disk's name and its alphabet twice over, so
// that a row of the cylinder reads across them wherever it lies; cut lines
// round the strips and a fold line between the two alphabets. Only where
// everything lies: drawing it (a PDF, Qt's printer) is left to the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/disk_set.h"

namespace zw {

enum class Paper { a4, letter };

// Lengths in points (1/72 inch), from the page's top-left corner, y downwards.
struct PageText {
  double centreX;   // the text is centred on this
  double baseline;  // y of the baseline
  double size;      // font size
  enum class Weight { regular, bold } weight;
  std::string text;  // ASCII
};

struct PageLine {
  double x1, y1, x2, y2;
  double width;
  enum class Kind { cut, fold, guide } kind;  // solid, dashed, thin and grey
};

struct StripsPage {
  double width = 0;
  double height = 0;
  std::vector<PageText> texts;
  std::vector<PageLine> lines;
};

// Letter places on every strip: the alphabet twice over.
inline constexpr int kStripLetters = 52;

// The page of strips for `diskOrder` (usable: 25 disk letters) on `paper`.
// Every strip begins its alphabet with A, so laid side by side as printed,
// letter place i of every strip stands on one line and reads row i of the
// cylinder with every disk at position 0 (the reading row at start is all A).
StripsPage layOutStrips(std::string_view diskOrder, Paper paper);

// Strips on a page at most: those of the M-94 set fill one page, and a strip of
// a larger set is cut as wide as theirs.
inline constexpr int kStripsPerPage = 25;

// The pages of strips for `order` (every disk of `set` once), kStripsPerPage
// strips a page, the last one as many as are left. Every strip begins its
// alphabet with the set's first letter, so that letter place i reads row i of
// the cylinder with that letter in the reading row on every disk. For the
// M-94 set the one page is the page above.
std::vector<StripsPage> layOutStrips(const DiskSet& set, const DiskOrder& order, Paper paper);

}  // namespace zw
