// The page of strips: laid side by side as printed, its lines of letters are
// the cylinder's rows as the model reads them, in the disk order given; every
// strip lies between its cut lines, and the page fits its paper.
#include "model/strips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/cylinder.h"

namespace zw {
namespace {

// The texts of the page by baseline, each line's texts from left to right.
std::map<double, std::string> linesOfText(const StripsPage& page) {
  std::map<double, std::vector<const PageText*>> byBaseline;
  for (const PageText& t : page.texts) byBaseline[t.baseline].push_back(&t);
  std::map<double, std::string> lines;
  for (auto& [baseline, texts] : byBaseline) {
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->centreX < b->centreX; });
    std::string line;
    for (const PageText* t : texts) line += (line.empty() ? "" : " ") + t->text;
    lines[baseline] = line;
  }
  return lines;
}

// The reading row with every disk at `position`, as a frame builds it.
std::string cylinderRow(std::string_view diskOrder, int position) {
  State state;
  state.positions.fill(position);
  state.buildReadingRows(diskAlphabets(), diskOrder, 3);
  std::string spaced;
  for (const char c : state.entryRow) spaced += (spaced.empty() ? "" : " ") + std::string(1, c);
  return spaced;
}

TEST(Strips, TheLinesOfLettersAreTheCylindersRowsInTheDiskOrder) {
  const std::pair<Paper, std::pair<double, double>> papers[] = {{Paper::a4, {595.276, 841.890}},
                                                                {Paper::letter, {612, 792}}};
  for (const std::string_view order : {kDefaultDiskOrder, std::string_view("ZYXWVUTSRQPONMLKJIHGFEDCB"),
                                       std::string_view("YNXWSZJGFQRDVMTOHUPLEKICB")}) {
    for (const auto& [paper, size] : papers) {
      SCOPED_TRACE(std::string(order) + (paper == Paper::a4 ? " A4" : " Letter"));
      const StripsPage page = layOutStrips(order, paper);
      EXPECT_DOUBLE_EQ(page.width, size.first);
      EXPECT_DOUBLE_EQ(page.height, size.second);

      const auto lines = linesOfText(page);
      ASSERT_EQ(lines.size(), 2u + 2u + kStripLetters);  // heading, numbers, disk letters, letters, legend
      auto line = lines.begin();
      EXPECT_NE(line->second.find(order), std::string::npos);  // the heading names the order
      ++line;
      std::string numbers;
      for (int k = 1; k <= kDisks; ++k) numbers += (k > 1 ? " " : "") + std::to_string(k);
      EXPECT_EQ(line->second, numbers);
      ++line;
      std::string disks;
      for (const char c : order) disks += (disks.empty() ? "" : " ") + std::string(1, c);
      EXPECT_EQ(line->second, disks);
      for (int i = 0; i < kStripLetters; ++i) {
        ++line;
        EXPECT_EQ(line->second, cylinderRow(order, i % kLetters)) << "letter place " << i;
      }
    }
  }
}

TEST(Strips, EveryStripLiesBetweenItsCutLinesOnThePage) {
  for (const Paper paper : {Paper::a4, Paper::letter}) {
    const StripsPage page = layOutStrips(kDefaultDiskOrder, paper);
    std::vector<double> cuts;  // the upright cut lines, left to right
    for (const PageLine& l : page.lines) {
      EXPECT_GE(std::min(l.x1, l.x2), 0);
      EXPECT_LE(std::max(l.x1, l.x2), page.width);
      EXPECT_GE(std::min(l.y1, l.y2), 0);
      EXPECT_LE(std::max(l.y1, l.y2), page.height);
      if (l.kind == PageLine::Kind::cut && l.x1 == l.x2) cuts.push_back(l.x1);
    }
    std::sort(cuts.begin(), cuts.end());
    ASSERT_EQ(cuts.size(), static_cast<std::size_t>(kDisks) + 1);
    EXPECT_EQ(std::count_if(page.lines.begin(), page.lines.end(),
                            [](const PageLine& l) { return l.kind == PageLine::Kind::fold; }),
              1);
    for (const PageText& t : page.texts) {
      // An ASCII letter is at most 0.6 em wide in the strips' fonts.
      const double halfWidth = 0.3 * t.size * static_cast<double>(t.text.size());
      EXPECT_GE(t.centreX - halfWidth, 0) << t.text;
      EXPECT_LE(t.centreX + halfWidth, page.width) << t.text;
      if (t.text.size() > 2) continue;  // the heading and legend span the strips
      const auto right = std::upper_bound(cuts.begin(), cuts.end(), t.centreX);
      ASSERT_NE(right, cuts.begin());
      ASSERT_NE(right, cuts.end());
      EXPECT_GT(t.centreX - halfWidth, *(right - 1)) << t.text;
      EXPECT_LT(t.centreX + halfWidth, *right) << t.text;
    }
  }
}

}  // namespace
}  // namespace zw
