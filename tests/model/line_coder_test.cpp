#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/letters.h"
#include "model/line_coder.h"

namespace zw {
namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";  // the key of the published example

// --- Capitals as the window's fields make them --------------------------------------

struct CapitalsCase {
  const char* name;
  const char* text;
  const char* upper;
};

void PrintTo(const CapitalsCase& f, std::ostream* os) { *os << f.name; }

class UpperCase : public testing::TestWithParam<CapitalsCase> {};

TEST_P(UpperCase, OneCharacterForOne) { EXPECT_EQ(upperCase(GetParam().text), GetParam().upper); }

INSTANTIATE_TEST_SUITE_P(Cases, UpperCase,
                         testing::Values(CapitalsCase{"Ascii", "Mathe matik 2!", "MATHE MATIK 2!"},
                                         CapitalsCase{"UmlautsStayAndFallAwayLater", "\xC3\xA4\xC3\x9F",
                                                      "\xC3\xA4\xC3\x9F"},             // äß
                                         CapitalsCase{"DotlessI", "\xC4\xB1k", "IK"},  // ık
                                         CapitalsCase{"LongS",
                                                      "\xC5\xBF"
                                                      "o",
                                                      "SO"},                                            // ſo
                                         CapitalsCase{"DottedIStays", "\xC4\xB0", "\xC4\xB0"},          // İ
                                         CapitalsCase{"OtherCharacterWithC5", "\xC5\x81", "\xC5\x81"},  // Ł
                                         CapitalsCase{"LeadByteAtTheEnd", "a\xC4", "A\xC4"},
                                         CapitalsCase{"TwoLeadBytes", "\xC4\xC4\xB1", "\xC4I"},
                                         CapitalsCase{"NotUtf8", "\xB1\xBF\xFF", "\xB1\xBF\xFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Lines of the cylinder --------------------------------------------------------
// Expected lines worked out letter by letter from the alphabet table, and the
// first ones checked on the window.

struct LinesCase {
  const char* name;
  const char* diskOrder;
  std::int32_t code;
  Mode mode;
  const char* text;
  const char* lines;
};

void PrintTo(const LinesCase& f, std::ostream* os) { *os << f.name; }

class LongText : public testing::TestWithParam<LinesCase> {};

TEST_P(LongText, LikeTheCylinderLineByLine) {
  const LinesCase& f = GetParam();
  EXPECT_EQ(codeText(f.diskOrder, f.code, f.mode, f.text), f.lines);
}

constexpr const char* kSixty =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";

INSTANTIATE_TEST_SUITE_P(
    Cases, LongText,
    testing::Values(
        LinesCase{"Example", kKey, 10, Mode::encode, "SENDLAWYERSGUNSANDMONEYXX", "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        LinesCase{"AttackAtDawn", kDefaultDiskOrder.data(), 2, Mode::encode, "ATTACKATDAWN", "CMWDSMXXKEIL\n"},
        LinesCase{"Mathematik", kDefaultDiskOrder.data(), 3, Mode::encode, "MATHEMATIK", "QELMVAJAZB\n"},
        LinesCase{"MathematikBack", kDefaultDiskOrder.data(), 3, Mode::decode, "QELMVAJAZB", "MATHEMATIK\n"},
        LinesCase{"SixtyLetters", kKey, 10, Mode::encode, kSixty,
                  "NMMQEUINNOGSCBSMJWRDCSXOH\nXKEPAWVEEWQVJGQPGHLMKCXCH\nBTLJALBWNU\n"},
        LinesCase{"SixtyDecoded", kKey, 10, Mode::decode, kSixty,
                  "ATJULLHBPQNFPIZPKKPKHWONL\nWSOAECGCACVOLYLQCFBNVDOJL\nOOCPEMJKPW\n"},
        LinesCase{"ExactlyFiftyThenNothing", kDefaultDiskOrder.data(), 0, Mode::encode,
                  "ABCDEFGHIJKLMNOPQRSTUVWXYABCDEFGHIJKLMNOPQRSTUVWXY",
                  "ABCDEFGHIJKLMNOPQRSTUVWXY\nABCDEFGHIJKLMNOPQRSTUVWXY\n"},
        LinesCase{"Jumble", kDefaultDiskOrder.data(), 3, Mode::encode,
                  "m\xC3\xA4"
                  "a-the\tMA.t\xC4\xB1k 2\xC3\x9F\n",
                  "QELMVAJAZB\n"},  // mäa-the MA.tık 2ß
        LinesCase{"TwentySixLikeZeroLeavesTheLetters", kDefaultDiskOrder.data(), 26, Mode::encode, "mathematik",
                  "MATHEMATIK\n"},
        LinesCase{"NegativeTurnsPositiveWhenEncoding", kDefaultDiskOrder.data(), -3, Mode::encode, "MATHEMATIK",
                  "QELMVAJAZB\n"},
        LinesCase{"TwentyNineLikeThree", kDefaultDiskOrder.data(), 29, Mode::encode, "MATHEMATIK", "QELMVAJAZB\n"},
        LinesCase{"Beyond26WhenDecoding", kDefaultDiskOrder.data(), 27, Mode::decode, "MATHEMATIK", "YBRJWVWGOA\n"},
        LinesCase{"SmallestCode", kDefaultDiskOrder.data(), INT32_MIN, Mode::encode, "MATHEMATIK", "TDWKZTXXTL\n"},
        LinesCase{"LargestCode", kDefaultDiskOrder.data(), INT32_MAX, Mode::encode, "MATHEMATIK", "VWYFSFQUKI\n"},
        LinesCase{"SameDisks", "BBBBBBBBBBBBBBBBBBBBBBBBB", 1, Mode::encode, "aaaa", "BBBB\n"},
        LinesCase{"NoLettersNoLine", kDefaultDiskOrder.data(), 3, Mode::encode, "123 \xC3\xA4 !", ""},
        LinesCase{"Empty", kDefaultDiskOrder.data(), 3, Mode::encode, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongText, UnusableOrderIsNotSilentlyPatched) {
  for (const char* diskOrder : {"", "BCD", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BCDEFGHIJKLMNOPQRSTUVWXYZB"}) {
    EXPECT_THROW(LineCoder(diskOrder, 3, Mode::encode), std::invalid_argument) << diskOrder;
  }
}

// Decoding with the code as typed brings back the letters, for any code but
// -2147483648, whose sign neither mode can turn.
TEST(LongText, ThereAndBack) {
  const std::string text = "Treffen um Mitternacht an der alten Bruecke, bring die Walze mit und komm allein";
  std::string letters;
  for (const char c : upperCase(text))
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  for (const char* diskOrder : {kDefaultDiskOrder.data(), kKey, "ZZZZZZZZZZZZZBBBBBBBBBBBB"}) {
    for (const std::int32_t code : {0, 1, 3, 13, 25, 26, 27, -5, 1000, INT32_MAX}) {
      const std::string secret = codeText(diskOrder, code, Mode::encode, text);
      std::string decoded = codeText(diskOrder, code, Mode::decode, secret);
      std::erase(decoded, '\n');
      EXPECT_EQ(decoded, letters) << diskOrder << " " << code;
    }
  }
}

// --- Pieces and the fast paths -------------------------------------------------------
// The coder gathers the letters sixteen bytes at a time where it can and one at
// a time around ı and ſ, and keeps a line open across pieces. Whatever the text
// and however it is cut, it must give what the plain rule gives: each letter
// found in its column's alphabet and read `shift` places on.

std::string byTheRule(std::string_view diskOrder, std::int32_t code, Mode mode, std::string_view text) {
  const std::int64_t shift = effectiveShift(runShiftCode(code, mode));
  std::string lines;
  int column = 0;
  for (const char c : upperCase(text)) {
    if (c < 'A' || c > 'Z') continue;
    const std::string_view alphabet =
        diskAlphabets()[static_cast<std::size_t>(diskIndex(diskOrder[static_cast<std::size_t>(column)]))];
    lines.push_back(exitLetter(alphabet, static_cast<std::int32_t>(alphabet.find(c)), shift));
    if (++column == kDisks) {
      lines.push_back('\n');
      column = 0;
    }
  }
  if (column > 0) lines.push_back('\n');
  return lines;
}

// Text from letters of both cases, blanks, punctuation, umlauts, ı, ſ, their
// lone lead bytes and bytes that are no UTF-8, in runs long and short.
std::string randomText(std::mt19937& random, std::size_t length) {
  static const std::vector<std::string> pieces = {"a",        "Z",        "q",        "M",        " ",    ".,;\n",
                                                  "\xC3\xA4", "\xC3\x9F", "\xC4\xB1", "\xC5\xBF", "\xC4", "\xC5",
                                                  "\xB1",     "\xBF",     "\xFF",     "@[`{",     "0123"};
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), runLength(1, 40);
  std::string text;
  while (text.size() < length) {
    const std::string& part = pieces[pick(random)];
    // Long runs of plain letters, so that whole blocks of sixteen are taken at once.
    const std::size_t repeats =
        part.size() == 1 && std::isalpha(static_cast<unsigned char>(part[0])) ? runLength(random) : 1;
    for (std::size_t i = 0; i < repeats; ++i) text += part;
  }
  return text;
}

TEST(LongTextPieces, EverySplitGivesWhatTheRuleGives) {
  std::mt19937 random(13);
  for (int round = 0; round < 200; ++round) {
    const std::string text = randomText(random, std::uniform_int_distribution<std::size_t>(0, 400)(random));
    const std::int32_t code = std::uniform_int_distribution<std::int32_t>(-60, 60)(random);
    const Mode mode = round % 2 == 0 ? Mode::encode : Mode::decode;
    const std::string expected = byTheRule(kKey, code, mode, text);
    ASSERT_EQ(codeText(kKey, code, mode, text), expected) << "text of " << text.size() << " bytes";

    LineCoder coder(kKey, code, mode);
    std::string lines;
    for (std::size_t offset = 0; offset < text.size();) {
      const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 40)(random);
      coder.feed(std::string_view(text).substr(offset, n), lines);
      offset += n;
    }
    coder.end(lines);
    ASSERT_EQ(lines, expected) << "in pieces, text of " << text.size() << " bytes";
  }
}

TEST(LongTextPieces, DotlessIAcrossAPieceBoundary) {
  // ı is C4 B1: cut between the two bytes, at every place of a block of sixteen.
  for (std::size_t prefix = 0; prefix < 40; ++prefix) {
    const std::string text = std::string(prefix, 'a') + "\xC4\xB1" + std::string(30, 'b');
    LineCoder coder(kDefaultDiskOrder, 0, Mode::encode);
    std::string lines;
    coder.feed(std::string_view(text).substr(0, prefix + 1), lines);
    coder.feed(std::string_view(text).substr(prefix + 1), lines);
    coder.end(lines);
    EXPECT_EQ(lines, byTheRule(kDefaultDiskOrder, 0, Mode::encode, text)) << prefix;
    EXPECT_NE(lines.find('I'), std::string::npos) << prefix;
  }
}

TEST(LongTextPieces, EndClosesTheLineAndStartsAfresh) {
  LineCoder coder(kDefaultDiskOrder, 0, Mode::encode);
  std::string lines;
  coder.feed("abc\xC4", lines);
  coder.end(lines);
  coder.end(lines);  // nothing open: no empty line
  coder.feed(
      "\xB1"
      "de",
      lines);  // the lead byte is forgotten with the end
  coder.end(lines);
  EXPECT_EQ(lines, "ABC\nDE\n");
}

}  // namespace
}  // namespace zw
