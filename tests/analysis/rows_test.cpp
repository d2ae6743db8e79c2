#include "analysis/rows.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "model/constants.h"
#include "model/line_coder.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

constexpr const char* kPublishedKey = "YNXWSZJGFQRDVMTOHUPLEKICB";

std::string line(std::string text) {
  std::erase(text, '\n');
  return text;
}

// --- The true row first ---------------------------------------------------------------

struct KnownLine {
  const char* name;
  const char* order;
  std::int32_t code;  // as encode took it
  const char* cipher;
  const char* plain;
};

void PrintTo(const KnownLine& c, std::ostream* os) { *os << c.name; }

class KnownLines : public testing::TestWithParam<KnownLine> {};

TEST_P(KnownLines, TrueRowFirst) {
  const KnownLine& c = GetParam();
  ASSERT_EQ(line(codeText(c.order, c.code, Mode::encode, c.plain)), c.cipher) << "the case itself is wrong";
  const auto rows = RowRanker(c.order).rank(c.cipher);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows.front().row, c.plain);
  EXPECT_EQ(rows.front().shiftCode.rows(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownLines,
                         testing::Values(KnownLine{"Mathematik", kDefaultDiskOrder.data(), 3, "QELMVAJAZB",
                                                   "MATHEMATIK"},
                                         KnownLine{"PublishedExample", kPublishedKey, 10, "DMWQIJIVUKIFABOQDXGKBMIFG",
                                                   "SENDLAWYERSGUNSANDMONEYXX"},
                                         KnownLine{"GermanLine", kPublishedKey, 17, "KUPUPVVTBAZCJPXHDSRGVEEQY",
                                                   "TREFFENUMMITTERNACHTANDER"},
                                         KnownLine{"EnglishLine", "ZYXWVUTSRQPONMLKJIHGFEDCB", 1,
                                                   "PCVYUSTFHDNDDVEQVXSTFNVHA", "MEETMEATTHEOLDBRIDGEATTEN"},
                                         KnownLine{"ShortLastLine", kPublishedKey, 25, "DIMIUDZR", "ALLEINEN"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The rows are decode's rows ---------------------------------------------------
// Each of the 25 codes once, and each row what decode gives with its code.

TEST(Rows, EveryRowIsWhatDecodingGives) {
  std::uint64_t state = 7;
  std::vector<std::string> orders = {std::string(kDefaultDiskOrder), kPublishedKey, "BBBBBBBBBBBBBZZZZZZZZZZZZ"};
  for (int i = 0; i < 5; ++i) orders.push_back(test::drawOrder(state));
  for (const std::string& order : orders) {
    for (const char* cipher : {"QELMVAJAZB", "ABCDEFGHIJKLMNOPQRSTUVWXY", "Z"}) {
      const auto rows = RowRanker(order).rank(cipher);
      std::set<ShiftCode> codes;
      for (const RankedRow& row : rows) {
        codes.insert(row.shiftCode);
        EXPECT_EQ(row.row, line(codeText(order, row.shiftCode, Mode::decode, cipher)))
            << order << " " << cipher << " " << row.shiftCode.rows();
      }
      EXPECT_EQ(codes.size(), 25u);
      EXPECT_EQ(codes.begin()->rows(), 1);
      EXPECT_EQ(codes.rbegin()->rows(), 25);
    }
  }
}

TEST(Rows, MostReadableFirst) {
  const auto rows = RowRanker(kPublishedKey).rank("DMWQIJIVUKIFABOQDXGKBMIFG");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rows[i - 1].cost.best(), rows[i].cost.best()) << i;
  }
}

// The readable row fills its bar far more than the rest, and the bar stays in 0..1.
TEST(Rows, ReadabilityMarksTheReadableRow) {
  const auto rows = RowRanker(kPublishedKey).rank("DMWQIJIVUKIFABOQDXGKBMIFG");
  EXPECT_GT(rows.front().readability(), 0.6);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i].readability(), 0.0);
    EXPECT_LT(rows[i].readability(), rows.front().readability() - 0.3) << rows[i].row;
  }
}

// Every line of an equal-disk order reads the same in each column, so rows of
// one letter repeated tie; they keep the order of the codes.
TEST(Rows, EqualScoresKeepTheCodesOrder) {
  const auto rows = RowRanker("BBBBBBBBBBBBBBBBBBBBBBBBB").rank("AAAA");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i - 1].cost.best() == rows[i].cost.best()) {
      EXPECT_LT(rows[i - 1].shiftCode, rows[i].shiftCode) << i;
    }
  }
}

TEST(Rows, EmptyLineHasNoRows) { EXPECT_TRUE(RowRanker(kDefaultDiskOrder).rank("").empty()); }

TEST(Rows, ShortLinesHaveShortRows) {
  for (const char* cipher : {"Q", "QE", "QEL", "QELM"}) {
    const auto rows = RowRanker(kDefaultDiskOrder).rank(cipher);
    ASSERT_EQ(rows.size(), 25u);
    for (const RankedRow& row : rows) EXPECT_EQ(row.row.size(), std::string_view(cipher).size());
  }
}

// --- Errors ----------------------------------------------------------------------------

struct BadInput {
  const char* name;
  const char* order;
  const char* cipher;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, AreRefused) {
  EXPECT_THROW(RowRanker(GetParam().order).rank(GetParam().cipher), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputs,
                         testing::Values(BadInput{"OrderTooShort", "BCD", "ABC"},
                                         BadInput{"OrderWithA", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABC"},
                                         BadInput{"OrderInSmallLetters", "bcdefghijklmnopqrstuvwxyz", "ABC"},
                                         BadInput{"LineOf26", kPublishedKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                         BadInput{"SmallLetters", kPublishedKey, "abc"},
                                         BadInput{"Blank", kPublishedKey, "AB C"},
                                         BadInput{"Umlaut", kPublishedKey, "\xC3\x84"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zw
