#include "analysis/line_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "analysis/language_model.h"
#include "model/line_coder.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

constexpr const char* kProse =
    "Der Empfaenger stellt die Geheimzeile auf der Walze ein und sucht rundum die eine Reihe, die sich wie "
    "Sprache liest. The receiver sets the cipher line on the cylinder and looks round it for the one row that "
    "reads as language, line by line, and a short last line is read as the end of the sentence before it.";

// The whole message through a reader, in pieces of `piece` bytes.
std::string readBack(LineCodeReader& reader, const std::string& cipher, std::size_t piece) {
  std::string out;
  for (std::size_t at = 0; at < cipher.size(); at += piece) reader.add(std::string_view(cipher).substr(at, piece), out);
  reader.end(out);
  return out;
}

// The best codes by trying every combination, the text read as one run.
std::int64_t bruteForceCost(const std::string& order, const std::string& cipher, std::size_t lines) {
  std::int64_t best = -1;
  LineCodes codes(lines, ShiftCode(kFirstCode));
  for (;;) {
    const std::int64_t cost = test::textCost(codeText(order, codes, Mode::decode, cipher)).best();
    if (best < 0 || cost < best) best = cost;
    std::size_t line = 0;
    while (line < lines && codes[line].rows() == kLastCode) codes[line++] = ShiftCode(kFirstCode);
    if (line == lines) return best;
    codes[line] = ShiftCode(codes[line].rows() + 1);
  }
}

struct ShortMessage {
  const char* name;
  std::size_t from;     // letters of kProse
  std::size_t letters;  // 2 or 3 lines, the last one short or whole
};

void PrintTo(const ShortMessage& c, std::ostream* os) { *os << c.name; }

class AgainstEveryChoice : public testing::TestWithParam<ShortMessage> {};

// The rows chosen together read the message as well as the best of all 25^n
// choices does, and are the rows it was written with.
TEST_P(AgainstEveryChoice, TheBestRowsOfAll) {
  const ShortMessage& c = GetParam();
  std::uint64_t state = c.from + c.letters;
  const std::string plain = test::cleaned(kProse).substr(c.from, c.letters);
  const std::string order = test::drawOrder(state);
  ASSERT_EQ(plain.size(), c.letters) << "the case itself is wrong";
  const std::size_t lines = (c.letters + kDisks - 1) / kDisks;
  RandomCodes draw(state);
  LineCodes codes;
  for (std::size_t line = 0; line < lines; ++line) codes.push_back(draw.next());
  const std::string cipher = codeText(order, codes, Mode::encode, plain);

  LineCodeReader reader(order);
  const std::string decoded = readBack(reader, cipher, cipher.size());
  EXPECT_EQ(reader.codes(), codes);
  EXPECT_EQ(decoded, codeText(order, codes, Mode::decode, cipher));
  EXPECT_EQ(reader.cost().best(), bruteForceCost(order, cipher, lines));
}

INSTANTIATE_TEST_SUITE_P(Cases, AgainstEveryChoice,
                         testing::Values(ShortMessage{"TwoLinesLastOfFour", 0, 29},
                                         ShortMessage{"TwoWholeLines", 40, 50},
                                         ShortMessage{"ThreeLinesLastOfSix", 120, 56},
                                         ShortMessage{"EnglishLastOfFive", 189, 55}));

// Pieces of any size give the same lines and codes; lines are written as
// they settle, not only at the end.
TEST(LineCodeReader, PiecesAndSettledLines) {
  const std::string order = "YNXWSZJGFQRDVMTOHUPLEKICB";
  const std::string plain = test::cleaned(std::string(kProse) + kProse);
  RandomCodes draw(11);
  LineCodes codes;
  for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
  const std::string cipher = codeText(order, codes, Mode::encode, plain);
  const std::string expected = codeText(order, codes, Mode::decode, cipher);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{26}, std::size_t{1000}}) {
    LineCodeReader reader(order);
    EXPECT_EQ(readBack(reader, cipher, piece), expected) << "pieces of " << piece;
    EXPECT_EQ(reader.codes(), codes) << "pieces of " << piece;
  }
  LineCodeReader reader(order);
  std::string out;
  reader.add(cipher.substr(0, 10 * (kDisks + 1)), out);
  EXPECT_GE(out.size(), 9u * (kDisks + 1)) << "ten lines in, the first nine are written";
}

// A long message is written as it is read, a line or two behind, though the
// German and the English reading of some line differ: once one language reads
// the whole far better, the other's readings no longer hold lines open.
TEST(LineCodeReader, ALongMessageIsWrittenAsItIsRead) {
  const std::string order = "YNXWSZJGFQRDVMTOHUPLEKICB";
  const std::string plain = test::cleaned(test::heldOut("held_out.de"));
  ASSERT_GT(plain.size(), 1000u * kDisks) << "the held-out prose is missing";
  RandomCodes draw(5);
  LineCodes codes;
  for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
  const std::string cipher = codeText(order, codes, Mode::encode, plain);
  LineCodeReader reader(order);
  std::string out;
  std::size_t mostBehind = 0;
  for (std::size_t line = 0; line < codes.size(); ++line) {
    reader.add(std::string_view(cipher).substr(line * (kDisks + 1), kDisks + 1), out);
    mostBehind = std::max(mostBehind, line + 1 - reader.codes().size());
  }
  reader.end(out);
  EXPECT_LE(mostBehind, 3u) << "lines held open while " << codes.size() << " were read";
  EXPECT_EQ(reader.codes(), codes);
}

// Without the costs kept, as dekodieren reads, most lines are written from
// their letter pairs alone. On long prose in both languages the lines and
// rows come out as with the model reading every line, in pieces of any size.
// With lines of noise between lines of prose, the model reads the line after
// one the pairs wrote, and the prose still reads right; a line of noise has
// no right row, and the two readings may take different ones for it.
TEST(LineCodeReader, WithoutTheCostsItReadsAsWithThem) {
  const std::string order = "YNXWSZJGFQRDVMTOHUPLEKICB";
  std::uint64_t state = 9;
  std::string noisy;
  for (const char letter : test::cleaned(std::string(kProse) + kProse)) {
    noisy.push_back(letter);
    if (noisy.size() % (3 * kDisks) == 2 * kDisks) {
      for (int i = 0; i < kDisks; ++i) noisy.push_back(static_cast<char>('A' + test::draw(state, 26)));
    }
  }
  const std::pair<const char*, std::string> messages[] = {{"German", test::cleaned(test::heldOut("held_out.de"))},
                                                          {"English", test::cleaned(test::heldOut("held_out.en"))},
                                                          {"noise between", noisy}};
  for (const auto& [name, plain] : messages) {
    ASSERT_GT(plain.size(), 10u * kDisks) << name;
    const bool noise = std::string_view(name) == "noise between";
    RandomCodes draw(plain.size());
    LineCodes codes;
    for (std::size_t line = 0; line * kDisks < plain.size(); ++line) codes.push_back(draw.next());
    const std::string cipher = codeText(order, codes, Mode::encode, plain);
    LineCodeReader full(order);
    const std::string expected = readBack(full, cipher, cipher.size());
    for (const std::size_t piece : {std::size_t{7}, cipher.size()}) {
      LineCodeReader reader(order);
      reader.stopKeepingCosts();
      const std::string out = readBack(reader, cipher, piece);
      if (!noise) {
        EXPECT_EQ(out, expected) << name << ", pieces of " << piece;
        EXPECT_EQ(reader.codes(), full.codes()) << name << ", pieces of " << piece;
        continue;
      }
      ASSERT_EQ(reader.codes().size(), codes.size());
      for (std::size_t line = 0; line < codes.size(); line += 3) {
        EXPECT_EQ(reader.codes()[line], codes[line]) << "pieces of " << piece << ", line " << line;
        if (line + 1 < codes.size()) {
          EXPECT_EQ(reader.codes()[line + 1], codes[line + 1]) << "line " << line + 1;
        }
      }
    }
  }
}

// Letters that are no language still come out, a row for every line, and
// nothing for a message without letters.
TEST(LineCodeReader, NoLanguageAndNoLetters) {
  std::uint64_t state = 5;
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>('A' + test::draw(state, 26)));
  LineCodeReader reader("BCDEFGHIJKLMNOPQRSTUVWXYZ");
  const std::string out = readBack(reader, noise, 64);
  EXPECT_EQ(reader.codes().size(), 80u);
  EXPECT_EQ(out, codeText("BCDEFGHIJKLMNOPQRSTUVWXYZ", reader.codes(), Mode::decode, noise));

  LineCodeReader empty("BCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(readBack(empty, "1234 \xC3\xA4\xC3\xB6", 3), "");
  EXPECT_TRUE(empty.codes().empty());
  EXPECT_THROW(LineCodeReader("BCD"), std::invalid_argument);
}

}  // namespace
}  // namespace zw
