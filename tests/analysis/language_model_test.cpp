#include "analysis/language_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/letters.h"

namespace zw {
namespace {

std::vector<std::uint8_t> letters(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (const char c : text) out.push_back(static_cast<std::uint8_t>(c - 'A'));
  return out;
}

History after(std::string_view text) {
  History history;
  for (const std::uint8_t letter : letters(text)) history = history.next(letter);
  return history;
}

// --- Histories ---------------------------------------------------------------------
// A history keeps the last three letters and forgets the rest; two texts that
// end alike must share it, or the search could not merge partial texts.

struct HistoryCase {
  const char* name;
  const char* first;
  const char* second;
  bool same;
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class Histories : public testing::TestWithParam<HistoryCase> {};

TEST_P(Histories, TheLastThreeLettersDecide) {
  const HistoryCase& c = GetParam();
  EXPECT_EQ(after(c.first) == after(c.second), c.same);
  EXPECT_EQ(after(c.first).offset() == after(c.second).offset(), c.same);
}

INSTANTIATE_TEST_SUITE_P(Cases, Histories,
                         testing::Values(HistoryCase{"LongerTextsEndingAlike", "XYZABC", "QABC", true},
                                         HistoryCase{"ThreeLettersFromTheStart", "ABC", "ZZABC", true},
                                         HistoryCase{"TwoLettersAreNotThree", "AB", "ZAB", false},
                                         HistoryCase{"OneLetterIsNotTwo", "B", "AB", false},
                                         HistoryCase{"EmptyIsNotOneLetter", "", "A", false},
                                         HistoryCase{"OrderMatters", "ABC", "ACB", false},
                                         HistoryCase{"LastLetterZ", "ZZZ", "AZZZ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Histories, LengthGrowsToThree) {
  for (const auto& [text, length] : std::vector<std::pair<const char*, int>>{
           {"", 0}, {"Q", 1}, {"QU", 2}, {"QUA", 3}, {"QUAK", 3}, {"ZZZZZZZZ", 3}}) {
    EXPECT_EQ(after(text).length(), length) << text;
  }
}

// --- The tables ----------------------------------------------------------------------
// Every block is a probability distribution over the next letter: after any
// history the 26 letters' probabilities add up to one, up to the rounding to
// eighths of a bit (at most 1/16 bit, under 4.5 %, for each letter).

TEST(Tables, EveryHistoryGivesADistribution) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::uint8_t* costs = model.costPairs().data();
  ASSERT_EQ(model.costPairs().size(), 2 * std::size_t{History::kTableSize});
  for (int language = 0; language < kLanguageCount; ++language) {
    double worst = 0;
    for (std::uint32_t block = 0; block < History::kTableSize; block += History::kLetters) {
      double sum = 0;
      for (std::uint32_t letter = 0; letter < History::kLetters; ++letter) {
        sum +=
            std::exp2(-costs[2 * (block + letter) + static_cast<std::uint32_t>(language)] / double{kScoreUnitsPerBit});
      }
      worst = std::max(worst, std::abs(sum - 1));
    }
    EXPECT_LT(worst, 0.045) << "language " << language;
  }
}

TEST(Tables, ScoresAreWhatTheTableHolds) {
  const LanguageModel& model = LanguageModel::builtIn();
  const History history = after("DIE");
  const std::uint8_t* pair = &model.costPairs()[2 * (history.offset() + ('S' - 'A'))];
  EXPECT_EQ(model.score(Language::german, history, 'S' - 'A'), -pair[0]);
  EXPECT_EQ(model.score(Language::english, history, 'S' - 'A'), -pair[1]);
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
  const LanguageModel& model = LanguageModel::builtIn();
  const TextScore score = model.scoreText(GetParam().text);
  EXPECT_EQ(score.language(), GetParam().language);

  std::string letters;
  for (const char c : upperCase(GetParam().text)) {
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  std::string scrambled = letters;
  for (std::size_t i = 0; i < scrambled.size(); ++i) std::swap(scrambled[i], scrambled[(i * 7 + 3) % scrambled.size()]);
  EXPECT_GT(score.best(), model.scoreText(scrambled).best() + 2 * kScoreUnitsPerBit * static_cast<int>(letters.size()));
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

TEST(Scoring, CleanedAsAMessage) {
  const LanguageModel& model = LanguageModel::builtIn();
  // ä and ß fall away, ı and ſ are I and S, everything else is gone.
  const TextScore raw = model.scoreText(
      "M\xC3\xA4"
      "dchen, \xC5\xBFo gro\xC3\x9F wie d\xC4\xB1"
      "e 12 anderen!");
  const TextScore clean = model.scoreText("MDCHENSOGROWIEDIEANDEREN");
  EXPECT_EQ(raw.byLanguage, clean.byLanguage);
}

TEST(Scoring, PiecesCarryTheirHistory) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::vector<std::uint8_t> text = letters("WERREITETSOSPAETDURCHNACHTUNDWIND");
  const TextScore whole = model.scoreLetters(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    History history;
    TextScore pieces = model.scoreLetters({text.data(), cut}, history);
    pieces += model.scoreLetters({text.data() + cut, text.size() - cut}, history);
    EXPECT_EQ(pieces.byLanguage, whole.byLanguage) << "cut at " << cut;
    EXPECT_EQ(history, after("ERREITETSOSPAETDURCHNACHTUNDWIND"));
  }
}

// The search's way: lines of different lengths extended a column at a time,
// one history per line, one total; at the end it is the lines' scores added.
TEST(Scoring, ColumnByColumnAddsUpToTheLines) {
  const LanguageModel& model = LanguageModel::builtIn();
  const std::vector<std::string> lines = {"ESWAREINMALEINKLEINERHUND", "THEQUICKBROWNFOXJUMPSOVER", "UNDDANN"};
  std::vector<History> histories(lines.size());
  TextScore total;
  for (std::size_t column = 0; column < 25; ++column) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (column >= lines[i].size()) continue;
      const int letter = lines[i][column] - 'A';
      total.add(model.scores(histories[i], letter));
      histories[i] = histories[i].next(letter);
    }
  }
  TextScore expected;
  for (const std::string& line : lines) expected += model.scoreLetters(letters(line));
  EXPECT_EQ(total.byLanguage, expected.byLanguage);
}

TEST(Scoring, NothingScoresNothing) {
  EXPECT_EQ(LanguageModel::builtIn().scoreText("").byLanguage, (std::array<std::int64_t, 2>{0, 0}));
  EXPECT_EQ(LanguageModel::builtIn().scoreText("123 \xC3\xA4\xC3\xB6!").byLanguage,
            (std::array<std::int64_t, 2>{0, 0}));
}

}  // namespace
}  // namespace zw
