#include "analysis/shift_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "model/constants.h"
#include "model/line_coder.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

constexpr const char* kPublishedKey = "YNXWSZJGFQRDVMTOHUPLEKICB";

constexpr const char* kGerman =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile. "
    "Der Empf\xC3\xA4nger stellt die Scheiben ein und sucht die eine Reihe, die sich wie Sprache liest.";
constexpr const char* kEnglish =
    "The receiver sets the message on the cylinder and looks around it for the one row that reads as "
    "language; the shift code is a convenience and was often not sent at all.";

struct Message {
  const char* name;
  const char* order;
  std::int32_t code;  // as encode takes it
  const char* text;
};

void PrintTo(const Message& c, std::ostream* os) { *os << c.name; }

class Messages : public testing::TestWithParam<Message> {};

TEST_P(Messages, TheCodeItWasEncodedWith) {
  const Message& c = GetParam();
  const std::string cipher = codeText(c.order, c.code, Mode::encode, c.text);
  ShiftCodeChooser chooser(c.order);
  chooser.add(cipher);
  EXPECT_EQ(chooser.best(), ShiftCode(c.code));
}

// The same message through AutoDecoder, in pieces: the lines decode writes
// with the code it was encoded with.
TEST_P(Messages, AutoDecoderWritesWhatDecodingWrites) {
  const Message& c = GetParam();
  const std::string cipher = codeText(c.order, c.code, Mode::encode, c.text);
  AutoDecoder decoder(c.order);
  std::string out;
  for (std::size_t at = 0; at < cipher.size(); at += 7) decoder.add(std::string_view(cipher).substr(at, 7), out);
  EXPECT_EQ(out, "") << "nothing before the choice";
  decoder.end(out);
  EXPECT_EQ(decoder.shiftCode(), ShiftCode(c.code));
  EXPECT_EQ(out, codeText(c.order, -c.code, Mode::decode, cipher));
}

INSTANTIATE_TEST_SUITE_P(Cases, Messages,
                         testing::Values(Message{"Mathematik", kDefaultDiskOrder.data(), 3, "MATHEMATIK"},
                                         Message{"GermanManyLines", kPublishedKey, 10, kGerman},
                                         Message{"EnglishManyLines", kPublishedKey, 24, kEnglish},
                                         Message{"CodeOne", "ZYXWVUTSRQPONMLKJIHGFEDCB", 1, kEnglish},
                                         Message{"ShorterThanALine", kPublishedKey, 7, "Treffen um acht"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The running scores are the model's scores of the message decoded with each
// code, read as one text across its lines.
TEST(Chooser, ScoresAreTheDecodedMessagesScores) {
  const std::string cipher = codeText(kPublishedKey, 10, Mode::encode, kGerman);
  ShiftCodeChooser chooser(kPublishedKey);
  chooser.add(cipher);
  for (std::int32_t code = 1; code <= 25; ++code) {
    const std::string decoded = codeText(kPublishedKey, -code, Mode::decode, cipher);
    EXPECT_EQ(chooser.cost(ShiftCode(code)).byLanguage, test::textCost(decoded).byLanguage) << code;
  }
}

// Pieces cut anywhere, inside a UTF-8 character and before the third letter
// included, give what the whole text gives.
TEST(Chooser, PiecesCutAnywhere) {
  const std::string text = std::string("\xC5\xBF") + kGerman;  // ſ first: a lead byte in the first piece
  ShiftCodeChooser whole(kPublishedKey);
  whole.add(text);
  std::uint64_t state = 3;
  for (int round = 0; round < 50; ++round) {
    ShiftCodeChooser pieces(kPublishedKey);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t n = test::draw(state, 9);
      pieces.add(std::string_view(text).substr(at, n));
      at += n;
    }
    ASSERT_EQ(pieces.letterCount(), whole.letterCount());
    for (std::int32_t code = 1; code <= 25; ++code) {
      ASSERT_EQ(pieces.cost(ShiftCode(code)).byLanguage, whole.cost(ShiftCode(code)).byLanguage)
          << "round " << round << " code " << code;
    }
  }
}

TEST(Chooser, NoLettersNoCode) {
  ShiftCodeChooser chooser(kDefaultDiskOrder);
  EXPECT_EQ(chooser.best(), std::nullopt);
  chooser.add("123 \xC3\xA4\xC3\x9F !");
  EXPECT_EQ(chooser.best(), std::nullopt);
  EXPECT_EQ(chooser.letterCount(), 0u);
}

TEST(Chooser, OnlyTheCodesOfOtherRows) {
  ShiftCodeChooser chooser(kDefaultDiskOrder);
  for (const std::int32_t code : {0, -1, 26, -3, INT32_MIN}) {
    EXPECT_THROW(chooser.cost(ShiftCode(code)), std::invalid_argument) << code;
  }
  EXPECT_NO_THROW(chooser.cost(ShiftCode(1)));
  EXPECT_NO_THROW(chooser.cost(ShiftCode(25)));
}

TEST(Chooser, UnusableOrderRefused) {
  for (const char* order : {"", "BCD", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BCDEFGHIJKLMNOPQRSTUVWXYZB"}) {
    EXPECT_THROW(ShiftCodeChooser{order}, std::invalid_argument) << order;
    EXPECT_THROW(AutoDecoder{order}, std::invalid_argument) << order;
  }
}

// --- Messages longer than the letters scored for the choice ------------------------------

// Megabytes compared: where they first differ, not a diff of both.
testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) return testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(a - actual.begin());
  return testing::AssertionFailure() << "texts of " << actual.size() << " and " << expected.size()
                                     << " bytes differ from byte " << at << ": '" << actual.substr(at, 30)
                                     << "' instead of '" << expected.substr(at, 30) << "'";
}

class LongMessage : public testing::Test {
protected:
  // Held-out prose, German and English, repeated to more than kChoiceLetters
  // letters, enciphered: lines of 25 and a line end each.
  static void SetUpTestSuite() {
    std::string prose;
    for (const char* name : {"held_out.de", "held_out.en"}) {
      std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
      std::ostringstream text;
      text << file.rdbuf();
      prose += text.str();
    }
    ASSERT_FALSE(prose.empty());
    std::string plain;
    while (plain.size() < 2 * kChoiceLetters) plain += prose;
    cipher_ = new std::string(codeText(kPublishedKey, kCode, Mode::encode, plain));
  }
  static void TearDownTestSuite() { delete cipher_; }

  static constexpr std::int32_t kCode = 11;
  static inline std::string* cipher_ = nullptr;
};

// After the choice every piece comes out as it goes in: the letters held are
// bounded by the choice, not by the message.
TEST_F(LongMessage, StreamsAfterTheChoice) {
  const std::string& cipher = *cipher_;
  ASSERT_GT(cipher.size(), kChoiceLetters * 26 / 25 + 100'000);
  AutoDecoder decoder(kPublishedKey);
  std::string out;
  constexpr std::size_t kPiece = 1 << 16;
  std::size_t at = 0;
  for (; at < cipher.size() && !decoder.shiftCode(); at += kPiece) {
    decoder.add(std::string_view(cipher).substr(at, kPiece), out);
  }
  EXPECT_EQ(decoder.shiftCode(), ShiftCode(kCode));
  EXPECT_LT(at, kChoiceLetters * 26 / 25 + 2 * kPiece) << "chose only after the first kChoiceLetters letters";
  const std::size_t before = out.size();
  decoder.add(std::string_view(cipher).substr(at, kPiece), out);
  EXPECT_GT(out.size(), before + kPiece / 2) << "the piece after the choice is written at once";
  for (at += kPiece; at < cipher.size(); at += kPiece) decoder.add(std::string_view(cipher).substr(at, kPiece), out);
  decoder.end(out);
  EXPECT_TRUE(sameText(out, codeText(kPublishedKey, -kCode, Mode::decode, cipher)));
}

// The choice falls after a piece that ends on the first byte of ı: the
// next piece's second byte still makes it an I.
TEST_F(LongMessage, DotlessIAcrossTheChoice) {
  std::string first;
  for (const char c : *cipher_) {
    if (first.size() == kChoiceLetters) break;
    if (c != '\n') first.push_back(c);
  }
  first += "\xC4";
  const std::string second = "\xB1QRS";
  AutoDecoder decoder(kPublishedKey);
  std::string out;
  decoder.add(first, out);
  ASSERT_EQ(decoder.shiftCode(), ShiftCode(kCode));
  decoder.add(second, out);
  decoder.end(out);
  EXPECT_TRUE(sameText(out, codeText(kPublishedKey, -kCode, Mode::decode, first + second)));
}

TEST(AutoDecoding, NoLettersNoLinesNoCode) {
  for (const char* text : {"", "123 \xC3\xA4\xC3\x9F !\n"}) {
    AutoDecoder decoder(kDefaultDiskOrder);
    std::string out;
    decoder.add(text, out);
    decoder.end(out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(decoder.shiftCode(), std::nullopt);
  }
}

}  // namespace
}  // namespace zw
