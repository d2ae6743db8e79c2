#include "model/strips.h"

#include <string>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/cylinder.h"

namespace zw {

namespace {

// Page sizes in points.
struct PageSize {
  double width, height;
};
constexpr PageSize kA4{595.276, 841.890};  // 210 x 297 mm
constexpr PageSize kLetter{612.0, 792.0};  // 8.5 x 11 inches

constexpr double kMargin = 28.35;          // 10 mm: inside what every printer reaches
constexpr double kHeading = 20;            // the line above the strips
constexpr double kLegend = 16;             // the line below them
constexpr int kCells = 2 + kStripLetters;  // number, disk letter, the letters
constexpr double kLetterShare = 0.8;       // of a cell's height, for the font size

}  // namespace

StripsPage layOutStrips(std::string_view diskOrder, Paper paper) {
  const PageSize size = paper == Paper::a4 ? kA4 : kLetter;
  StripsPage page;
  page.width = size.width;
  page.height = size.height;

  const double left = kMargin;
  const double right = size.width - kMargin;
  const double top = kMargin + kHeading;
  const double bottom = size.height - kMargin - kLegend;
  const double stripWidth = (right - left) / kDisks;
  const double cell = (bottom - top) / kCells;
  const double letterSize = cell * kLetterShare;
  // A capital stands about 0.6 em high: its baseline lies that much below the
  // cell's middle, so it stands in the middle.
  const auto baseline = [&](int c) { return top + (c + 0.5) * cell + 0.3 * letterSize; };

  page.texts.push_back({size.width / 2, kMargin + kHeading * 0.55, 11, PageText::Weight::bold,
                        "Zidiriraz-Walze   " + std::string(diskOrder)});
  page.texts.push_back({size.width / 2, bottom + kLegend * 0.75, 8, PageText::Weight::regular,
                        "solid lines: schneiden / cut      dashed line: falten / fold"});

  for (int k = 0; k < kDisks; ++k) {
    const double x = left + (k + 0.5) * stripWidth;
    const char disk = diskOrder[static_cast<std::size_t>(k)];
    page.texts.push_back({x, baseline(0), letterSize * 0.7, PageText::Weight::regular, std::to_string(k + 1)});
    page.texts.push_back({x, baseline(1), letterSize, PageText::Weight::bold, std::string(1, disk)});
    const std::string_view alphabet = columnAlphabet(diskAlphabets(), diskOrder, k);
    for (int i = 0; i < kStripLetters; ++i) {
      page.texts.push_back(
          {x, baseline(2 + i), letterSize, PageText::Weight::bold, std::string(1, rowLetter(alphabet, 0, i))});
    }
  }

  // Cut lines: round every strip. Guides: under each strip's head.
  for (int k = 0; k <= kDisks; ++k) {
    const double x = left + k * stripWidth;
    page.lines.push_back({x, top, x, bottom, 0.6, PageLine::Kind::cut});
  }
  page.lines.push_back({left, top, right, top, 0.6, PageLine::Kind::cut});
  page.lines.push_back({left, bottom, right, bottom, 0.6, PageLine::Kind::cut});
  const double underHead = top + 2 * cell;
  page.lines.push_back({left, underHead, right, underHead, 0.25, PageLine::Kind::guide});
  // Folded here, the second alphabet goes under the first: a ring of one
  // alphabet for a paper cylinder, the second as the tab to glue.
  const double fold = top + (2 + kLetters) * cell;
  page.lines.push_back({left, fold, right, fold, 0.6, PageLine::Kind::fold});
  return page;
}

}  // namespace zw
