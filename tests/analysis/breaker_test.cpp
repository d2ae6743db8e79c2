#include "analysis/breaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "analysis/decode_table.h"
#include "model/alphabets.h"
#include "model/constants.h"
#include "model/line_coder.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

constexpr const char* kPublishedKey = "YNXWSZJGFQRDVMTOHUPLEKICB";

// About eleven lines each, written for these tests.
constexpr const char* kGerman =
    "Am Abend kam der Bote mit einer Nachricht aus der Stadt, die niemand lesen konnte. Der alte Lehrer nahm das "
    "Blatt, stellte die Scheiben der Walze nach der Reihenfolge des Tages und drehte sie Zeile um Zeile, bis in "
    "einer Reihe ein ganzer Satz stand. Wir sollen die Br\xC3\xBC"
    "cke am Fluss bewachen und auf die Wagen achten, die vor Mitternacht kommen.";
constexpr const char* kEnglish =
    "The letter came on a grey morning, and nobody in the house could read it. My grandmother set the disks of the "
    "old cylinder in the order of the day and turned them line by line until one row read as plain words. We are "
    "to meet the boat at the northern pier and wait there for the man with the green lantern before the tide turns.";

std::string cleaned(std::string_view text) { return test::cleaned(text); }

// What decode writes for `cipher` with `order` and the code as encode took it.
std::string decoded(const std::string& order, ShiftCode code, const std::string& cipher) {
  return codeText(order, -code.rows(), Mode::decode, cipher);
}

// The break asked as the command line asks it: the words as typed.
BreakOutcome breakWith(std::string_view cipher, const std::vector<std::string>& words, std::size_t results,
                       BreakTrace* trace = nullptr, std::stop_token stop = {}, LineRows rows = LineRows::decide) {
  return breakCipher(cipher, {probableWords(words), results, rows}, trace, std::move(stop));
}

// The order with its unknown places filled by the disks no settled place holds.
std::string filledIn(std::string order) {
  std::string rest;
  for (const char disk : kDefaultDiskOrder) {
    if (order.find(disk) == std::string::npos) rest.push_back(disk);
  }
  for (char& disk : order) {
    if (disk == kUnknownDisk) {
      disk = rest.back();
      rest.pop_back();
    }
  }
  return order;
}

// Every result reads as decode reads the cipher text with its order and
// code: exactly where the order is whole, letter for letter outside the
// unknown columns otherwise, and kUnknownLetter in those.
void expectRoundTrip(const BreakResult& result, const std::string& cipher) {
  ASSERT_EQ(result.order.size(), std::size_t{kDisks});
  ASSERT_EQ(result.codes.size(), result.codesSettled.size());
  for (const ShiftCode code : result.codes) {
    ASSERT_GE(code.rows(), 1);
    ASSERT_LE(code.rows(), 25);
  }
  const std::string full = filledIn(result.order);
  ASSERT_TRUE(std::is_permutation(full.begin(), full.end(), kDefaultDiskOrder.begin())) << result.order;
  ASSERT_TRUE(std::is_permutation(result.guess.begin(), result.guess.end(), kDefaultDiskOrder.begin())) << result.guess;
  for (std::size_t k = 0; k < std::size_t{kDisks}; ++k) {
    if (result.order[k] != kUnknownDisk) {
      EXPECT_EQ(result.order[k], result.guess[k]) << k;
    }
  }
  const std::string reference = codeText(full, result.codes, Mode::decode, cipher);
  const std::string message = decodedMessage(cipher, result);
  const bool whole = std::all_of(result.codesSettled.begin(), result.codesSettled.end(), [](bool s) { return s; });
  if (whole && result.order.find(kUnknownDisk) == std::string::npos) {
    EXPECT_EQ(message, reference);
    return;
  }
  ASSERT_EQ(message.size(), reference.size());
  for (std::size_t i = 0, place = 0, line = 0; i < reference.size(); ++i, ++place) {
    if (reference[i] == '\n') {
      EXPECT_EQ(message[i], '\n');
      place = std::size_t(-1);
      ++line;
      continue;
    }
    const bool unknown =
        result.order[place] == kUnknownDisk || !result.codesSettled[std::min(line, result.codesSettled.size() - 1)];
    EXPECT_EQ(message[i], unknown ? kUnknownLetter : reference[i]) << "at " << i;
  }
}

// --- Keys that come out ----------------------------------------------------------------

struct Broken {
  const char* name;
  const char* text;
  std::size_t letters;  // of the text, from the start: whole lines or a shorter last one
  const char* order;
  std::int32_t code;               // as encode took it
  std::vector<std::string> words;  // probable words; none for the cipher text alone
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class BrokenMessages : public testing::TestWithParam<Broken> {};

TEST_P(BrokenMessages, OrderAndCodeComeOutAndDecodeTheMessage) {
  const Broken& c = GetParam();
  const std::string plain = cleaned(c.text).substr(0, c.letters);
  const std::string cipher = codeText(c.order, c.code, Mode::encode, plain);
  const BreakOutcome outcome = breakWith(cipher, c.words, 1);
  ASSERT_EQ(outcome.status, BreakStatus::broken);
  ASSERT_EQ(outcome.results.size(), 1u);
  const BreakResult& result = outcome.results.front();
  EXPECT_EQ(result.order, c.order);
  EXPECT_EQ(result.codes, LineCodes{ShiftCode(c.code)});
  EXPECT_EQ(result.codesSettled, std::vector<bool>{true});
  EXPECT_EQ(decodedMessage(cipher, result), decoded(c.order, ShiftCode(c.code), cipher));
  expectRoundTrip(result, cipher);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMessages,
    testing::Values(Broken{"GermanTenLines", kGerman, 250, kPublishedKey, 7, {}},
                    Broken{"EnglishTenLines", kEnglish, 250, "ZYXWVUTSRQPONMLKJIHGFEDCB", 19, {}},
                    Broken{"GermanShortLastLine", kGerman, 5 * 25 + 13, "BCDEFGHIJKLMNOPQRSTUVWXYZ", 1, {}},
                    Broken{"EnglishFiveLines", kEnglish, 125, kPublishedKey, 25, {}},
                    Broken{"GermanThreeLinesAndAWord", kGerman, 75, "QWERTZUIOPLKJHGFDSYXCVBNM", 12, {"NACHRICHT"}},
                    Broken{"EnglishThreeLinesAndAWord", kEnglish, 75, kPublishedKey, 3, {"NOBODYINTHEHOUSE"}},
                    // Short words stand at hundreds of places under every code.
                    Broken{"ShortWords", kEnglish, 250, kPublishedKey, 23, {"THE"}},
                    Broken{"TwoShortWords", kGerman, 250, kPublishedKey, 24, {"DIE", "UND"}},
                    // "EINERNACHRICHT" runs from line 1 into line 2.
                    Broken{"WordAcrossALineEnd", kGerman, 75, "MNBVCXYLKJHGFDSPOIUZTREWQ", 9, {"einer Nachricht"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A row for every line ----------------------------------------------------------------

struct PerLine {
  const char* name;
  const char* text;
  std::size_t letters;
  std::uint64_t seed;  // of the rows drawn
  LineRows told;
};

void PrintTo(const PerLine& c, std::ostream* os) { *os << c.name; }

class RowPerLine : public testing::TestWithParam<PerLine> {};

// A message written with a row of its own for every line breaks into its
// order and every line's row, whether the break is told so or finds out.
TEST_P(RowPerLine, OrderAndEveryRowComeOut) {
  const PerLine& c = GetParam();
  const std::string plain = cleaned(c.text).substr(0, c.letters);
  RandomCodes draw(c.seed);
  LineCodes codes;
  for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
  const std::string cipher = codeText(kPublishedKey, codes, Mode::encode, plain);
  const BreakOutcome outcome = breakWith(cipher, {}, 1, nullptr, {}, c.told);
  ASSERT_EQ(outcome.status, BreakStatus::broken);
  const BreakResult& result = outcome.results.front();
  EXPECT_TRUE(result.perLine());
  EXPECT_EQ(result.order, kPublishedKey);
  EXPECT_EQ(result.codes, codes);
  EXPECT_EQ(result.codesSettled, std::vector<bool>(codes.size(), true));
  EXPECT_EQ(decodedMessage(cipher, result), codeText(kPublishedKey, codes, Mode::decode, cipher));
  expectRoundTrip(result, cipher);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowPerLine,
                         testing::Values(PerLine{"GermanTenLines", kGerman, 250, 1, LineRows::decide},
                                         PerLine{"EnglishSevenLinesAndSome", kEnglish, 7 * 25 + 11, 2,
                                                 LineRows::decide},
                                         PerLine{"GermanFiveLinesTold", kGerman, 125, 3, LineRows::perLine}),
                         [](const auto& info) { return std::string(info.param.name); });

// Told one code, a message with a row per line settles nothing; told a row
// per line, a message of one code comes out with that code on every line.
TEST(RowPerLineTold, TheOtherKind) {
  const std::string plain = cleaned(kEnglish).substr(0, 200);
  RandomCodes draw(4);
  LineCodes codes;
  for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
  const BreakOutcome same =
      breakWith(codeText(kPublishedKey, codes, Mode::encode, plain), {}, 1, nullptr, {}, LineRows::same);
  ASSERT_EQ(same.status, BreakStatus::broken);
  EXPECT_FALSE(same.results.front().perLine());
  EXPECT_GE(std::count(same.results.front().order.begin(), same.results.front().order.end(), kUnknownDisk), 20);

  const std::string cipher = codeText(kPublishedKey, 6, Mode::encode, plain);
  const BreakOutcome perLine = breakWith(cipher, {}, 1, nullptr, {}, LineRows::perLine);
  ASSERT_EQ(perLine.status, BreakStatus::broken);
  EXPECT_EQ(perLine.results.front().order, kPublishedKey);
  EXPECT_EQ(perLine.results.front().codes, LineCodes(8, ShiftCode(6)));
}

// --- Places that are not settled ---------------------------------------------------------

// A code is a row of some disks: where no place of the order is settled, no
// code is shown as settled either, whichever kind the break was told.
TEST(UnsettledPlaces, NoPlaceNoCode) {
  for (const LineRows rows : {LineRows::decide, LineRows::same, LineRows::perLine}) {
    for (const std::string cipher : {"X", "QELMVAJAZB"}) {
      const BreakOutcome outcome = breakWith(cipher, {}, 1, nullptr, {}, rows);
      ASSERT_EQ(outcome.status, BreakStatus::broken);
      const BreakResult& best = outcome.results.front();
      ASSERT_EQ(best.order, std::string(kDisks, kUnknownDisk)) << cipher;
      EXPECT_EQ(best.codesSettled, std::vector<bool>(best.codes.size(), false))
          << cipher << ", rows told " << static_cast<int>(rows);
    }
  }
}

// A place shown is the true disk, in messages too short for the whole key;
// what shows still decodes as decode does. One line cannot tell the key: it
// settles next to nothing.
TEST(UnsettledPlaces, WhatShowsIsRight) {
  for (const std::size_t letters : {std::size_t{25}, std::size_t{40}, std::size_t{57}}) {
    for (const bool withWord : {false, true}) {
      SCOPED_TRACE(std::to_string(letters) + (withWord ? " letters with a word" : " letters"));
      const std::string plain = cleaned(kGerman).substr(0, letters);
      const std::string cipher = codeText(kPublishedKey, 4, Mode::encode, plain);
      const BreakOutcome outcome =
          breakWith(cipher, withWord ? std::vector<std::string>{"KAMDERBOTE"} : std::vector<std::string>{}, 2);
      ASSERT_EQ(outcome.status, BreakStatus::broken);
      ASSERT_EQ(outcome.results.size(), 2u);
      const BreakResult& best = outcome.results.front();
      for (const BreakResult& result : outcome.results) expectRoundTrip(result, cipher);
      if (!best.perLine() && best.codesSettled.front()) {
        EXPECT_EQ(best.codes.front().rows(), 4);
      }
      std::size_t shown = 0;
      for (std::size_t place = 0; place < std::size_t{kDisks}; ++place) {
        if (best.order[place] == kUnknownDisk) continue;
        ++shown;
        EXPECT_EQ(best.order[place], kPublishedKey[place]) << "place " << place << " in " << best.order;
      }
      if (letters == 25 && !withWord) {
        EXPECT_LE(shown, 3u) << best.order;
      }
    }
  }
}

// Letters that are no language, and a message whose disks repeat (an order
// encode takes, but no key of the device), settle next to nothing.
TEST(UnsettledPlaces, WhatIsNoLanguageStaysUnknown) {
  std::uint64_t state = 5;
  std::string random;
  for (int i = 0; i < 150; ++i) random.push_back(static_cast<char>('A' + test::draw(state, 26)));
  const std::string repeated = codeText("BBBBBCCCCCDDDDDEEEEEFFFFF", 6, Mode::encode, cleaned(kEnglish).substr(0, 150));
  for (const std::string& cipher : {random, repeated}) {
    const BreakOutcome outcome = breakWith(cipher, {}, 1);
    ASSERT_EQ(outcome.status, BreakStatus::broken);
    const BreakResult& result = outcome.results.front();
    EXPECT_GE(std::count(result.order.begin(), result.order.end(), kUnknownDisk), 20) << result.order;
  }
}

// --- Several results ---------------------------------------------------------------------

TEST(Results, TheBestFirstAndEachOnce) {
  const std::string plain = cleaned(kEnglish).substr(0, 100);
  const std::string cipher = codeText(kPublishedKey, 11, Mode::encode, plain);
  const BreakOutcome one = breakWith(cipher, {}, 1);
  const BreakOutcome five = breakWith(cipher, {}, 5);
  ASSERT_EQ(one.results.size(), 1u);
  ASSERT_EQ(five.results.size(), 5u);
  EXPECT_EQ(five.results.front().order, one.results.front().order);
  EXPECT_EQ(five.results.front().codes, one.results.front().codes);
  for (std::size_t i = 0; i < five.results.size(); ++i) {
    expectRoundTrip(five.results[i], cipher);
    if (i > 0) {
      EXPECT_LE(five.results[i].bits, five.results[i - 1].bits);
    }
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(five.results[i].guess == five.results[j].guess && five.results[i].codes == five.results[j].codes);
    }
  }
}

// --- Words that do not stand -------------------------------------------------------------

TEST(Words, AWordThatStandsNowhereOrIsTooLongIsNamed) {
  const std::string plain = cleaned(kGerman).substr(0, 75);
  const std::string cipher = codeText(kPublishedKey, 5, Mode::encode, plain);
  const std::string tooLong(80, 'E');
  const BreakOutcome longer = breakWith(cipher, {"NACHRICHT", tooLong}, 1);
  EXPECT_EQ(longer.status, BreakStatus::wordLongerThanMessage);
  EXPECT_EQ(longer.word, 1u);
  EXPECT_TRUE(longer.results.empty());
  const BreakOutcome empty = breakWith("", {"NACHRICHT"}, 1);
  EXPECT_EQ(empty.status, BreakStatus::wordLongerThanMessage);
  EXPECT_EQ(empty.word, 0u);
  // What the disks read under code 5 at no place: a Q after a Q, 40 times over.
  const BreakOutcome nowhere = breakWith(cipher, {"NACHRICHT", std::string(40, 'Q')}, 1);
  EXPECT_EQ(nowhere.status, BreakStatus::wordStandsNowhere);
  EXPECT_EQ(nowhere.word, 1u);
}

// A word given twice is one word; words too short to tell anything are as no
// word; neither leads the search astray from what no word finds.
TEST(Words, RepeatedAndShortWordsChangeNothing) {
  const std::string plain = cleaned(kEnglish).substr(0, 125);
  const std::string cipher = codeText(kPublishedKey, 14, Mode::encode, plain);
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"w", "w"}, {"e", "n"}, {"grey", "grey"}, {"morning", "MORNING", "morning"}}) {
    const BreakOutcome outcome = breakWith(cipher, words, 1);
    ASSERT_EQ(outcome.status, BreakStatus::broken) << words.front();
    EXPECT_EQ(outcome.results.front().order, kPublishedKey) << words.front();
    EXPECT_EQ(outcome.results.front().codes, LineCodes{ShiftCode(14)}) << words.front();
  }
}

// Two words that each stand, but only under different shift codes.
TEST(Words, WordsThatNeverStandTogether) {
  const std::string plain = cleaned(kGerman).substr(0, 25);
  const std::string cipher = codeText(kPublishedKey, 5, Mode::encode, plain);
  // What the same disks read under code 13 at the same places.
  const std::string other = decoded(kPublishedKey, ShiftCode(13), cipher).substr(0, 12);
  const std::string word = plain.substr(0, 12);
  ASSERT_EQ(breakWith(cipher, {word}, 1).status, BreakStatus::broken);
  ASSERT_EQ(breakWith(cipher, {other}, 1).status, BreakStatus::broken);
  const BreakOutcome outcome = breakWith(cipher, {word, other}, 1);
  EXPECT_EQ(outcome.status, BreakStatus::wordsNeverStandTogether);
  EXPECT_TRUE(outcome.results.empty());
}

TEST(Words, TwoWordsTogetherFixTheirPlaces) {
  const std::string plain = cleaned(kEnglish).substr(0, 60);
  const std::string cipher = codeText(kPublishedKey, 21, Mode::encode, plain);
  const BreakOutcome outcome = breakWith(cipher, {"grey morning", "LETTER"}, 1);
  ASSERT_EQ(outcome.status, BreakStatus::broken);
  ASSERT_EQ(outcome.results.size(), 1u);
  EXPECT_EQ(outcome.results.front().codes, LineCodes{ShiftCode(21)});
  expectRoundTrip(outcome.results.front(), cipher);
}

// --- Bad input and empty messages --------------------------------------------------------

TEST(BadInput, IsRefused) {
  EXPECT_THROW(breakWith("ABC", {}, 0), std::invalid_argument);
  EXPECT_THROW(breakWith("ABC", {"\xC3\xA4\xC3\xB6 12"}, 1), std::invalid_argument);
  EXPECT_THROW(breakWith("ABC", {""}, 1), std::invalid_argument);
  std::vector<std::string> many;
  for (std::size_t i = 0; i <= kMostWords; ++i)
    many.push_back(std::string(1 + i / 26, static_cast<char>('A' + i % 26)));
  EXPECT_THROW(breakWith("ABC", many, 1), std::invalid_argument);
  many.pop_back();
  EXPECT_NO_THROW(breakWith("ABC", many, 1));
}

TEST(BadInput, AMessageWithoutLettersHasNoResults) {
  for (const char* text : {"", "\n", "12 -- \xC3\x9F\n"}) {
    const BreakOutcome outcome = breakWith(text, {}, 3);
    EXPECT_EQ(outcome.status, BreakStatus::broken);
    EXPECT_TRUE(outcome.results.empty());
  }
}

// --- The trace ---------------------------------------------------------------------------

class Recorder : public BreakTrace {
public:
  void wordPlaced(const TracedPlacement& p) override { placements.push_back(p); }
  void placeChosen(const TracedOrder& o) override { steps.push_back(o); }
  void orderImproved(const TracedOrder& o) override { improved.push_back(o); }
  void progress(const BreakProgress& p) override { progressed.push_back(p); }
  void leadersChanged(std::span<const BreakLeader> l) override { leaders.emplace_back(l.begin(), l.end()); }

  std::vector<BreakProgress> progressed;
  std::vector<std::vector<BreakLeader>> leaders;
  std::vector<TracedPlacement> placements;
  std::vector<TracedOrder> steps;
  std::vector<TracedOrder> improved;
};

// The word's true placement is among those traced; every step shows a growing
// order whose first line decodes as decode does with those disks, and a
// score that only falls as places are added.
TEST(Trace, ShowsThePlacementsAndTheOrderGrowing) {
  const std::string plain = cleaned(kGerman).substr(0, 100);
  const std::string cipher = codeText(kPublishedKey, 17, Mode::encode, plain);
  Recorder recorder;
  const BreakOutcome outcome = breakWith(cipher, {"Bote"}, 1, &recorder);
  ASSERT_EQ(outcome.status, BreakStatus::broken);

  ASSERT_FALSE(recorder.placements.empty());
  const auto truth = std::find_if(recorder.placements.begin(), recorder.placements.end(), [](const auto& p) {
    return p.line == 0 && p.place == 13 && p.shiftCode.rows() == 17;
  });
  ASSERT_NE(truth, recorder.placements.end()) << "BOTE stands at line 0, place 13";
  EXPECT_EQ(truth->letters, "BOTE");
  for (std::size_t k = 0; k < std::size_t{kDisks}; ++k) {
    if (truth->order[k] != kUnknownDisk) {
      EXPECT_EQ(truth->order[k], kPublishedKey[k]) << "place " << k;
    }
  }
  EXPECT_NE(truth->order.substr(13, 4), "????");

  ASSERT_FALSE(recorder.steps.empty());
  const std::string firstCipherLine = cipher.substr(0, kDisks);
  for (std::size_t i = 0; i < recorder.steps.size(); ++i) {
    const TracedOrder& step = recorder.steps[i];
    // A search decides one more place at each step, keeping those it had.
    ASSERT_EQ(step.order.size(), std::size_t{kDisks});
    EXPECT_EQ(std::count(step.order.begin(), step.order.end(), kUnknownDisk), kDisks - step.places);
    if (i == 0 || step.places == 1) {
      ASSERT_EQ(step.places, 1);
    } else {
      const TracedOrder& before = recorder.steps[i - 1];
      ASSERT_EQ(step.places, before.places + 1);
      ASSERT_EQ(step.shiftCode, before.shiftCode);
      EXPECT_LE(step.bits, before.bits);
    }
    // The first line reads as decode reads it at the places decided.
    const std::string reference = decoded(filledIn(step.order), step.shiftCode, firstCipherLine);
    ASSERT_EQ(step.firstLine.size(), std::size_t{kDisks});
    for (std::size_t k = 0; k < std::size_t{kDisks}; ++k) {
      EXPECT_EQ(step.firstLine[k], step.order[k] == kUnknownDisk ? kUnknownLetter : reference[k]) << k;
    }
  }
  for (const TracedOrder& o : recorder.improved) EXPECT_EQ(o.order.find(kUnknownDisk), std::string::npos);
}

// Progress only grows, through the stages in their order, and ends at the
// whole; the leaders are complete keys, best first, and the last of them
// holds the key the break gives.
TEST(Trace, ShowsProgressAndTheLeadingKeys) {
  const std::string plain = cleaned(kEnglish).substr(0, 150);
  const std::string cipher = codeText(kPublishedKey, 9, Mode::encode, plain);
  Recorder recorder;
  const BreakOutcome outcome = breakWith(cipher, {}, 1, &recorder);
  ASSERT_EQ(outcome.status, BreakStatus::broken);
  ASSERT_FALSE(recorder.progressed.empty());
  for (std::size_t i = 1; i < recorder.progressed.size(); ++i) {
    EXPECT_GT(recorder.progressed[i].done, recorder.progressed[i - 1].done);
    EXPECT_GE(recorder.progressed[i].stage, recorder.progressed[i - 1].stage);
  }
  EXPECT_DOUBLE_EQ(recorder.progressed.back().done, 1.0);
  ASSERT_FALSE(recorder.leaders.empty());
  for (const auto& leaders : recorder.leaders) {
    ASSERT_LE(leaders.size(), kLeaders);
    for (std::size_t i = 0; i < leaders.size(); ++i) {
      EXPECT_EQ(leaders[i].order.find(kUnknownDisk), std::string::npos);
      if (i > 0) {
        EXPECT_LE(leaders[i].bits, leaders[i - 1].bits);
      }
    }
  }
  EXPECT_EQ(recorder.leaders.back().front().order, kPublishedKey);
  EXPECT_EQ(recorder.leaders.back().front().codes, LineCodes{ShiftCode(9)});
  // The true key's message reads as prose; the bar says so.
  EXPECT_GT(recorder.leaders.back().front().readability, 0.6);
  for (const BreakLeader& leader : recorder.leaders.back()) {
    EXPECT_GE(leader.readability, 0.0);
    EXPECT_LE(leader.readability, 1.0);
  }
}

// The stages reported are those that run, in their order: the words' only
// with words, a row per line only where the message may have one.
TEST(Trace, TheStagesThatRun) {
  const std::string plain = cleaned(kGerman).substr(0, 150);
  RandomCodes draw(9);
  LineCodes codes;
  for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
  const std::string oneCode = codeText(kPublishedKey, 12, Mode::encode, plain);
  const std::string perLine = codeText(kPublishedKey, codes, Mode::encode, plain);
  using enum BreakStage;
  const std::vector<std::tuple<std::string, std::vector<std::string>, LineRows, std::vector<BreakStage>>> cases = {
      {oneCode, {}, LineRows::decide, {quickSearch, wideSearch, polishing, settling}},
      {oneCode, {"Nachricht"}, LineRows::decide, {placingWords, quickSearch, wideSearch, polishing, settling}},
      {perLine, {}, LineRows::decide, {quickSearch, perLineSearch, polishing, settling}},
      {perLine, {}, LineRows::perLine, {perLineSearch, polishing, settling}},
  };
  for (const auto& [cipher, words, told, stages] : cases) {
    Recorder recorder;
    ASSERT_EQ(breakWith(cipher, words, 1, &recorder, {}, told).status, BreakStatus::broken);
    std::vector<BreakStage> seen;
    for (const BreakProgress& p : recorder.progressed) {
      if (seen.empty() || seen.back() != p.stage) seen.push_back(p.stage);
    }
    EXPECT_EQ(seen, stages) << words.size() << " words, told " << static_cast<int>(told);
  }
}

// A stop asked for before or during a break ends it at once, with no result.
TEST(Stop, EndsTheBreakAtOnce) {
  const std::string plain = cleaned(kGerman).substr(0, 250);
  const std::string cipher = codeText(kPublishedKey, 4, Mode::encode, plain);
  std::stop_source before;
  before.request_stop();
  EXPECT_EQ(breakWith(cipher, {}, 1, nullptr, before.get_token()).status, BreakStatus::stopped);

  for (const auto delay : {std::chrono::milliseconds(1), std::chrono::milliseconds(10)}) {
    std::stop_source during;
    std::chrono::steady_clock::time_point asked;
    std::thread stopper([&] {
      std::this_thread::sleep_for(delay);
      asked = std::chrono::steady_clock::now();
      during.request_stop();
    });
    const BreakOutcome outcome = breakWith(cipher, {}, 1, nullptr, during.get_token());
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_EQ(outcome.status, BreakStatus::stopped);
    EXPECT_TRUE(outcome.results.empty());
    // Generous for a sanitized build on a busy machine; the window's own test times it closer.
    EXPECT_LT(ended - asked, std::chrono::milliseconds(100)) << "delay " << delay.count() << " ms";
  }
}

}  // namespace
}  // namespace zw
