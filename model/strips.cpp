#include "model/strips.h"

#include <algorithm>
#include <string>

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

constexpr double kMargin = 28.35;     // 10 mm: inside what every printer reaches
constexpr double kHeading = 20;       // the line above the strips
constexpr double kLegend = 16;        // the line below them
constexpr double kHeadingSize = 11;   // the heading's font size, unless it is too long for the page
constexpr double kLetterShare = 0.8;  // of a cell's height, for the font size
constexpr double kGlyphWidth = 0.6;   // of the font size: every glyph of a fixed-width font

// One page: the strips of columns `first`..`first + count - 1`.
StripsPage stripsPage(const DiskSet& set, const DiskOrder& order, int first, int count, const std::string& heading,
                      Paper paper) {
  const PageSize size = paper == Paper::a4 ? kA4 : kLetter;
  StripsPage page;
  page.width = size.width;
  page.height = size.height;

  const int letters = static_cast<int>(set.letters().size());
  const int cells = 2 + 2 * letters;  // place, disk name, the alphabet twice over
  const double left = kMargin;
  const double right = left + (size.width - 2 * kMargin) / kStripsPerPage * count;
  const double top = kMargin + kHeading;
  const double bottom = size.height - kMargin - kLegend;
  const double stripWidth = (size.width - 2 * kMargin) / kStripsPerPage;
  const double cell = (bottom - top) / cells;
  const double letterSize = cell * kLetterShare;
  // A capital stands about 0.6 em high: its baseline lies that much below the
  // cell's middle, so it stands in the middle.
  const auto baseline = [&](int c) { return top + (c + 0.5) * cell + 0.3 * letterSize; };

  // A long order (numbers) is set smaller rather than run off the page.
  const double headingSize =
      std::min(kHeadingSize, (size.width - 2 * kMargin) / (kGlyphWidth * static_cast<double>(heading.size())));
  page.texts.push_back({size.width / 2, kMargin + kHeading * 0.55, headingSize, PageText::Weight::bold, heading});
  page.texts.push_back({size.width / 2, bottom + kLegend * 0.75, 8, PageText::Weight::regular,
                        "solid lines: schneiden / cut      dashed line: falten / fold"});

  const char firstLetter = set.letters().front();
  for (int k = 0; k < count; ++k) {
    const double x = left + (k + 0.5) * stripWidth;
    const int disk = order[static_cast<std::size_t>(first + k)];
    page.texts.push_back({x, baseline(0), letterSize * 0.7, PageText::Weight::regular, std::to_string(first + k + 1)});
    page.texts.push_back({x, baseline(1), letterSize, PageText::Weight::bold, set.diskName(disk)});
    const std::string_view alphabet = set.alphabet(disk);
    const auto start = static_cast<std::int32_t>(alphabet.find(firstLetter));
    for (int i = 0; i < 2 * letters; ++i) {
      page.texts.push_back(
          {x, baseline(2 + i), letterSize, PageText::Weight::bold, std::string(1, rowLetter(alphabet, start, i))});
    }
  }

  // Cut lines: round every strip. Guides: under each strip's head.
  for (int k = 0; k <= count; ++k) {
    const double x = left + k * stripWidth;
    page.lines.push_back({x, top, x, bottom, 0.6, PageLine::Kind::cut});
  }
  page.lines.push_back({left, top, right, top, 0.6, PageLine::Kind::cut});
  page.lines.push_back({left, bottom, right, bottom, 0.6, PageLine::Kind::cut});
  const double underHead = top + 2 * cell;
  page.lines.push_back({left, underHead, right, underHead, 0.25, PageLine::Kind::guide});
  // Folded here, the second alphabet goes under the first: a ring of one
  // alphabet for a paper cylinder, the second as the tab to glue.
  const double fold = top + (2 + letters) * cell;
  page.lines.push_back({left, fold, right, fold, 0.6, PageLine::Kind::fold});
  return page;
}

}  // namespace

StripsPage layOutStrips(std::string_view diskOrder, Paper paper) {
  DiskOrder order;
  for (const char disk : diskOrder) order.push_back(diskIndex(disk));
  return layOutStrips(DiskSet::m94(), order, paper).front();
}

std::vector<StripsPage> layOutStrips(const DiskSet& set, const DiskOrder& order, Paper paper) {
  const int disks = static_cast<int>(order.size());
  const int pages = std::max(1, (disks + kStripsPerPage - 1) / kStripsPerPage);
  std::vector<StripsPage> result;
  for (int p = 0; p < pages; ++p) {
    const int first = p * kStripsPerPage;
    const int count = std::min(kStripsPerPage, disks - first);
    const DiskOrder onPage(order.begin() + first, order.begin() + first + count);
    std::string heading = "Zidiriraz-Walze   " + set.orderText(onPage);
    if (pages > 1) heading += "   " + std::to_string(p + 1) + "/" + std::to_string(pages);
    result.push_back(stripsPage(set, order, first, count, heading, paper));
  }
  return result;
}

}  // namespace zw
