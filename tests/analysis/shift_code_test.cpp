#include "analysis/shift_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "analysis/key.h"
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

// The message through AutoDecoder in pieces of `piece` bytes, ended.
struct Decoded {
  std::optional<ShiftCode> code;
  std::string lines;
};

Decoded autoDecode(std::string_view order, std::string_view message, std::size_t piece) {
  AutoDecoder decoder(order);
  Decoded decoded;
  for (std::size_t at = 0; at < message.size(); at += piece) decoder.add(message.substr(at, piece), decoded.lines);
  decoder.end(decoded.lines);
  decoded.code = decoder.shiftCode();
  return decoded;
}

struct Message {
  const char* name;
  const char* order;
  std::int32_t code;  // as encode takes it
  const char* text;
};

void PrintTo(const Message& c, std::ostream* os) { *os << c.name; }

class Messages : public testing::TestWithParam<Message> {};

// In pieces: the code it was encoded with, and the lines decode writes with it.
TEST_P(Messages, AutoDecoderWritesWhatDecodingWrites) {
  const Message& c = GetParam();
  const std::string cipher = codeText(c.order, c.code, Mode::encode, c.text);
  const Decoded decoded = autoDecode(c.order, cipher, 7);
  EXPECT_EQ(decoded.code, ShiftCode(c.code));
  EXPECT_EQ(decoded.lines, codeText(c.order, -c.code, Mode::decode, cipher));
}

INSTANTIATE_TEST_SUITE_P(Cases, Messages,
                         testing::Values(Message{"Mathematik", kDefaultDiskOrder.data(), 3, "MATHEMATIK"},
                                         Message{"GermanManyLines", kPublishedKey, 10, kGerman},
                                         Message{"EnglishManyLines", kPublishedKey, 24, kEnglish},
                                         Message{"CodeOne", "ZYXWVUTSRQPONMLKJIHGFEDCB", 1, kEnglish},
                                         Message{"ShorterThanALine", kPublishedKey, 7, "Treffen um acht"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is written before the choice, and the choice falls as soon as one
// code is left and one code leads a row per line by the margin, within the
// first dozen lines of prose: the rest streams.
TEST(AutoDecoding, ChoosesWithinTheFirstLinesThenStreams) {
  const std::string cipher = codeText(kPublishedKey, 10, Mode::encode, std::string(kGerman) + kEnglish + kGerman);
  AutoDecoder decoder(kPublishedKey);
  std::string out;
  std::size_t at = 0;
  for (; at < cipher.size() && !decoder.shiftCode(); ++at) {
    decoder.add(std::string_view(cipher).substr(at, 1), out);
    if (!decoder.shiftCode()) {
      ASSERT_EQ(out, "") << "written before the choice, at byte " << at;
    }
  }
  EXPECT_EQ(decoder.shiftCode(), ShiftCode(10));
  EXPECT_LT(at, 12 * (kDisks + 1)) << "chose only after twelve lines";
  for (; at < cipher.size(); ++at) {
    const std::size_t before = out.size();
    decoder.add(std::string_view(cipher).substr(at, 1), out);
    if (cipher[at] != '\n') {
      EXPECT_GT(out.size(), before) << "the letter at byte " << at << " not written at once";
    }
  }
  decoder.end(out);
  EXPECT_EQ(out, codeText(kPublishedKey, -10, Mode::decode, cipher));
}

// A code is dropped only once it trails the leader by the whole margin. The
// message's first letters are encoded with code 10, the rest with code 24:
// after 3 and 8 letters code 24 trails code 10 by 12 and 32 bits (the model's
// figures), so it stays in the running and wins on the letters that follow;
// after 40 letters every other code trails code 10 by far more, and the choice
// was made before the rest was read.
TEST(Chooser, DropsACodeOnlyOnceItTrailsByTheMargin) {
  const std::string plain = test::cleaned(std::string(kGerman) + kEnglish);
  std::string first = codeText(kPublishedKey, 10, Mode::encode, plain);
  std::string then = codeText(kPublishedKey, 24, Mode::encode, plain);
  std::erase(first, '\n');
  std::erase(then, '\n');
  const struct {
    std::size_t lettersUnderTen;
    std::int32_t chosen;
  } cases[] = {{3, 24}, {8, 24}, {40, 10}};
  for (const auto& c : cases) {
    const std::string message = first.substr(0, c.lettersUnderTen) + then.substr(c.lettersUnderTen);
    ShiftCodeChooser chooser(kPublishedKey);
    const std::vector<std::uint8_t> letters = lettersOf(message);
    const std::size_t read = chooser.addLetters(letters);
    EXPECT_EQ(chooser.best(), ShiftCode(c.chosen)) << c.lettersUnderTen << " letters under code 10";
    EXPECT_TRUE(chooser.decided()) << c.lettersUnderTen;
    if (c.chosen == 10) {
      EXPECT_LT(read, letters.size()) << "the rest read after the choice";
    }
  }
}

// A message whose lines change their row is read with a row per line, even
// where one code leads the others: the lines after the change read under
// their own row.
TEST(AutoDecoding, AChangeOfRowIsReadLineByLine) {
  const std::string plain = test::cleaned(std::string(kGerman) + kEnglish);
  const LineCodes codes = {ShiftCode(10), ShiftCode(10), ShiftCode(24), ShiftCode(24), ShiftCode(24),
                           ShiftCode(24), ShiftCode(24), ShiftCode(24), ShiftCode(24), ShiftCode(24)};
  const std::string cipher = codeText(kPublishedKey, codes, Mode::encode, plain);
  AutoDecoder decoder(kPublishedKey);
  std::string out;
  decoder.add(cipher, out);
  decoder.end(out);
  EXPECT_TRUE(decoder.perLine());
  LineCodes expected = codes;  // the lines past the last code keep it
  expected.resize(decoder.codes().size(), codes.back());
  EXPECT_EQ(decoder.codes(), expected);
  EXPECT_EQ(out, codeText(kPublishedKey, codes, Mode::decode, cipher));
}

// Pieces cut anywhere, inside a UTF-8 character and on either side of the
// letter that decides included, give what the whole text gives.
TEST(AutoDecoding, PiecesCutAnywhere) {
  const std::string text = std::string("\xC5\xBF") + kGerman;  // ſ first: a lead byte in the first piece
  const std::string cipher = codeText(kPublishedKey, 10, Mode::encode, text) + "\xC4\xB1\xC5\xBFx";
  const Decoded whole = autoDecode(kPublishedKey, cipher, cipher.size());
  ASSERT_EQ(whole.code, ShiftCode(10));
  std::uint64_t state = 3;
  for (int round = 0; round < 50; ++round) {
    AutoDecoder decoder(kPublishedKey);
    std::string out;
    for (std::size_t at = 0; at < cipher.size();) {
      const std::size_t n = test::draw(state, 9);
      decoder.add(std::string_view(cipher).substr(at, n), out);
      at += n;
    }
    decoder.end(out);
    ASSERT_EQ(decoder.shiftCode(), whole.code) << "round " << round;
    ASSERT_EQ(out, whole.lines) << "round " << round;
  }
}

// The choice falls within a piece that ends on the first byte of ı: the next
// piece's second byte still makes it an I.
TEST(AutoDecoding, DotlessIAcrossTheChoice) {
  const std::string first =
      codeText(kPublishedKey, 11, Mode::encode, std::string(kEnglish) + kEnglish + kEnglish) + "\xC4";
  const std::string second = "\xB1QRS";
  AutoDecoder decoder(kPublishedKey);
  std::string out;
  decoder.add(first, out);
  ASSERT_EQ(decoder.shiftCode(), ShiftCode(11));
  decoder.add(second, out);
  decoder.end(out);
  EXPECT_EQ(out, codeText(kPublishedKey, -11, Mode::decode, first + second));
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

TEST(AutoDecoding, UnusableOrderRefused) {
  for (const char* order : {"", "BCD", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BCDEFGHIJKLMNOPQRSTUVWXYZB"}) {
    EXPECT_THROW(ShiftCodeChooser{order}, std::invalid_argument) << order;
    EXPECT_THROW(AutoDecoder{order}, std::invalid_argument) << order;
  }
}

// --- A long message --------------------------------------------------------------------------

// Megabytes compared: where they first differ, not a diff of both.
testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) return testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(a - actual.begin());
  return testing::AssertionFailure() << "texts of " << actual.size() << " and " << expected.size()
                                     << " bytes differ from byte " << at << ": '" << actual.substr(at, 30)
                                     << "' instead of '" << expected.substr(at, 30) << "'";
}

// The held-out prose, German and English, enciphered and read in the pieces
// the command line reads: decoded whole with the code it was written with.
TEST(AutoDecoding, HeldOutProseInPieces) {
  std::string prose;
  for (const char* name : {"held_out.de", "held_out.en"}) {
    std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    prose += text.str();
  }
  ASSERT_FALSE(prose.empty());
  const std::string cipher = codeText(kPublishedKey, 11, Mode::encode, prose);
  const Decoded decoded = autoDecode(kPublishedKey, cipher, std::size_t{1} << 16);
  EXPECT_EQ(decoded.code, ShiftCode(11));
  EXPECT_TRUE(sameText(decoded.lines, codeText(kPublishedKey, -11, Mode::decode, cipher)));
}

}  // namespace
}  // namespace zw
