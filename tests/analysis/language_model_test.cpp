#include "analysis/language_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "analysis/ngram_model_bytes.h"
#include "model/letters.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

std::vector<std::uint8_t> letters(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (const char c : text) out.push_back(static_cast<std::uint8_t>(c - 'A'));
  return out;
}

History after(std::string_view text) {
  const LanguageModel& model = LanguageModel::builtIn();
  History history;
  for (const std::uint8_t letter : letters(text)) history = model.next(history, letter);
  return history;
}

// --- Histories ---------------------------------------------------------------------
// A history keeps the last letters the model reads and forgets the rest; two
// texts that end alike must share it, or a search could not make a letter's
// history afresh from the letters before it.

struct HistoryCase {
  const char* name;
  const char* first;
  const char* second;
  bool same;
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class Histories : public testing::TestWithParam<HistoryCase> {};

TEST_P(Histories, TheLastFiveLettersDecide) {
  const HistoryCase& c = GetParam();
  EXPECT_EQ(after(c.first) == after(c.second), c.same);
}

INSTANTIATE_TEST_SUITE_P(Cases, Histories,
                         testing::Values(HistoryCase{"LongerTextsEndingAlike", "XYZABCDE", "QABCDE", true},
                                         HistoryCase{"FiveLettersFromTheStart", "ICHBIN", "ZZICHBIN", true},
                                         HistoryCase{"TwoLettersAreNotThree", "AB", "ZAB", false},
                                         HistoryCase{"FourLettersAreNotAKeptFive", "ICHT", "NICHT", false},
                                         HistoryCase{"OneLetterIsNotTwo", "B", "AB", false},
                                         HistoryCase{"EmptyIsNotOneLetter", "", "A", false},
                                         HistoryCase{"OrderMatters", "ABC", "ACB", false},
                                         HistoryCase{"CommonWordsKeepTheirLetters", "XTHERE", "XWHERE", false},
                                         HistoryCase{"LastLetterZ", "ZZZZZ", "AZZZZZ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Any history is forgotten after kContextLetters letters: what the searches
// rely on when they make a history afresh.
TEST(Histories, ForgottenAfterTheContextLetters) {
  const std::string tail = std::string("ENDLICHZUHAUSE").substr(0, LanguageModel::kContextLetters);
  for (const char* before : {"", "A", "QQQQQQQQ", "DIEWALZEDREHTSICH", "THEQUICKBROWN"}) {
    EXPECT_EQ(after(std::string(before) + tail), after(tail)) << before;
  }
}

// --- The table ----------------------------------------------------------------------
// Every row of the table is a history the start reaches, in at most
// kContextLetters letters, and nothing else is: the rows the build counted in
// the file are exactly the histories there are. After each of them, the 26
// letters' probabilities add up to one, up to the rounding to eighths of a bit
// (at most 1/16 bit, under 4.5 %, for each letter).

TEST(Table, EveryRowIsAHistoryWithADistribution) {
  const LanguageModel& model = LanguageModel::builtIn();
  std::set<History> seen = {History{}};
  std::vector<History> level = {History{}};
  for (int length = 0; length <= LanguageModel::kContextLetters; ++length) {
    std::vector<History> longer;
    for (const History history : level) {
      for (int language = 0; language < kLanguageCount; ++language) {
        double sum = 0;
        for (int letter = 0; letter < 26; ++letter) {
          sum +=
              std::exp2(-model.costs(history, letter)[static_cast<std::size_t>(language)] / double{kCostUnitsPerBit});
        }
        ASSERT_NEAR(sum, 1.0, 0.045) << "language " << language << ", after " << length << " letters";
      }
      for (int letter = 0; letter < 26; ++letter) {
        const History after = model.next(history, letter);
        if (seen.insert(after).second) longer.push_back(after);
      }
    }
    level = std::move(longer);
  }
  EXPECT_TRUE(level.empty()) << "a history more than kContextLetters letters from the start";
  EXPECT_EQ(seen.size(), (detail::kNgramModelBytes - LanguageModel::kTableHeaderBytes) / LanguageModel::kTableRowBytes);
}

// --- Reading prose ---------------------------------------------------------------------

struct ProseCase {
  const char* name;
  const char* text;
  Language language;
};

void PrintTo(const ProseCase& c, std::ostream* os) { *os << c.name; }

class Prose : public testing::TestWithParam<ProseCase> {};

// Real prose reads as its language, and far better than the same letters
// in another order (2 bits a letter at least).
TEST_P(Prose, ReadsAsItsLanguage) {
  const TextCost cost = test::textCost(GetParam().text);
  EXPECT_EQ(cost.best(), cost.byLanguage[static_cast<std::size_t>(GetParam().language)]);

  std::string letters;
  for (const char c : upperCase(GetParam().text)) {
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  std::string scrambled = letters;
  for (std::size_t i = 0; i < scrambled.size(); ++i) std::swap(scrambled[i], scrambled[(i * 7 + 3) % scrambled.size()]);
  EXPECT_LT(cost.best() + 2 * kCostUnitsPerBit * static_cast<int>(letters.size()), test::textCost(scrambled).best());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prose,
    testing::Values(
        ProseCase{"German", "Die Walze liegt auf dem Tisch, und niemand weiss, wie man sie dreht.", Language::german},
        ProseCase{"GermanWithUmlauts", "Über die Brücke gehen wir nur, wenn das Wasser nicht zu hoch steht.",
                  Language::german},
        ProseCase{"English", "The cylinder lies on the table, and nobody knows how it is turned.", Language::english},
        ProseCase{"EnglishPlain", "Whatever the weather we will meet at the old bridge tomorrow night.",
                  Language::english}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Texts in pieces and columns ---------------------------------------------------------

// The search's way: lines of different lengths extended a column at a time,
// one history per line, one total; at the end it is the lines' scores added.
TEST(Reading, ColumnByColumnAddsUpToTheLines) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::vector<std::string> lines = {"ESWAREINMALEINKLEINERHUND", "THEQUICKBROWNFOXJUMPSOVER", "UNDDANN"};
  std::vector<History> histories(lines.size());
  TextCost total;
  for (std::size_t column = 0; column < 25; ++column) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (column >= lines[i].size()) continue;
      const int letter = lines[i][column] - 'A';
      total.add(model.costs(histories[i], letter));
      histories[i] = model.next(histories[i], letter);
    }
  }
  TextCost expected;
  for (const std::string& line : lines) {
    History history;
    for (const std::uint8_t letter : letters(line)) expected.add(model.read(history, letter));
  }
  EXPECT_EQ(total.byLanguage, expected.byLanguage);
}

}  // namespace
}  // namespace zw
