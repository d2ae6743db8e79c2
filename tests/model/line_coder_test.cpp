#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/disk_set.h"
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

// --- Sets of disks of their own ------------------------------------------------------------
// Five disks of 25 letters, without W: disk 1 in the order of A..Z, disk 2 the
// other way round, disks 3 to 5 like disk 1 begun at B, C and D. On disks 1
// and 3 to 5 the letter a row below is the next one (Z then A), on disk 2 the
// one before. Expected lines worked out by hand from that.

DiskSet fewerLettersSet() {
  const auto parsed = parseDiskSet(
      "ABCDEFGHIJKLMNOPQRSTUVXYZ\nZYXVUTSRQPONMLKJIHGFEDCBA\nBCDEFGHIJKLMNOPQRSTUVXYZA\n"
      "CDEFGHIJKLMNOPQRSTUVXYZAB\nDEFGHIJKLMNOPQRSTUVXYZABC\n");
  return std::get<DiskSet>(parsed);
}

struct SetLinesCase {
  const char* name;
  DiskOrder order;
  std::int32_t code;
  Mode mode;
  const char* text;
  const char* lines;
  std::size_t dropped;
};

void PrintTo(const SetLinesCase& f, std::ostream* os) { *os << f.name; }

class LongTextOnASet : public testing::TestWithParam<SetLinesCase> {};

TEST_P(LongTextOnASet, LikeItsCylinderLineByLine) {
  const SetLinesCase& f = GetParam();
  LineCoder coder(fewerLettersSet(), f.order, f.code, f.mode);
  std::string lines;
  coder.feed(f.text, lines);
  coder.end(lines);
  EXPECT_EQ(lines, f.lines);
  EXPECT_EQ(coder.droppedLetters(), f.dropped);
}

const DiskOrder kInTurn = {0, 1, 2, 3, 4};

INSTANTIATE_TEST_SUITE_P(
    Cases, LongTextOnASet,
    testing::Values(SetLinesCase{"OneLineAndWFallsAway", kInTurn, 1, Mode::encode, "VWZ ab c", "XYBCD\n", 1},
                    SetLinesCase{"OtherOrder", {1, 0, 2, 3, 4}, 1, Mode::encode, "VZABC", "UABCD\n", 0},
                    SetLinesCase{"LinesOfFive", kInTurn, 1, Mode::encode, "ABCDE ABCDE AB", "BADEF\nBADEF\nBA\n", 0},
                    SetLinesCase{"TwentyFiveRowsRoundTheDisk", kInTurn, 25, Mode::encode, "VZABC", "VZABC\n", 0},
                    SetLinesCase{"TwentySixLikeOne", kInTurn, 26, Mode::encode, "VZABC", "XYBCD\n", 0},
                    SetLinesCase{"MinusOneTurnsPositive", kInTurn, -1, Mode::encode, "VZABC", "XYBCD\n", 0},
                    SetLinesCase{"TwentyFourLikeARowAbove", kInTurn, 24, Mode::encode, "VZABC", "UAZAB\n", 0},
                    SetLinesCase{"Decoding", kInTurn, 1, Mode::decode, "XYBCD", "VZABC\n", 0},
                    SetLinesCase{"OnlyWs", kInTurn, 1, Mode::encode, "Www w", "", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongTextOnASet, AnOrderThatDoesNotFillTheCylinderIsRefused) {
  for (const DiskOrder& order : {DiskOrder{}, DiskOrder{0, 1, 2, 3}, DiskOrder{0, 1, 2, 3, 4, 0},
                                 DiskOrder{0, 1, 2, 3, 5}, DiskOrder{0, 1, 2, 3, -1}}) {
    EXPECT_THROW(LineCoder(fewerLettersSet(), order, 1, Mode::encode), std::invalid_argument) << order.size();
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

// The lines a coder makes of `text` fed in pieces of 0 to 40 bytes.
std::string inRandomPieces(LineCoder& coder, std::string_view text, std::mt19937& random) {
  std::string lines;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 40)(random);
    coder.feed(text.substr(offset, n), lines);
    offset += n;
  }
  coder.end(lines);
  return lines;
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
    ASSERT_EQ(inRandomPieces(coder, text, random), expected) << "in pieces, text of " << text.size() << " bytes";
  }
}

// The same on sets of their own: a 36-disk set of A..Z and a 20-disk set of 25
// letters, whose lines take the loop for any number of columns and whose
// missing letter falls away in every piece; and back again.
std::string byTheRuleOnASet(const DiskSet& set, const DiskOrder& order, std::int32_t code, Mode mode,
                            std::string_view text, std::size_t& dropped) {
  const auto letters = static_cast<std::int64_t>(set.letters().size());
  const std::int64_t shift = ShiftCode::ofRun(code, mode, static_cast<int>(letters)).signedFor(mode);
  std::string lines;
  std::size_t column = 0;
  dropped = 0;
  for (const char c : upperCase(text)) {
    if (c < 'A' || c > 'Z') continue;
    const std::string_view alphabet = set.alphabet(order[column]);
    const std::size_t place = alphabet.find(c);
    if (place == std::string_view::npos) {
      ++dropped;
      continue;
    }
    lines.push_back(
        alphabet[static_cast<std::size_t>(((static_cast<std::int64_t>(place) + shift) % letters + letters) % letters)]);
    if (++column == order.size()) {
      lines.push_back('\n');
      column = 0;
    }
  }
  if (column > 0) lines.push_back('\n');
  return lines;
}

TEST(LongTextPieces, OnSetsOfTheirOwnAsTheRuleGivesAndBack) {
  std::mt19937 random(17);
  SeededRandom draw(36);
  const DiskSet thirtySix = randomDiskSet(36, draw);
  std::string withoutW;
  for (int disk = 0; disk < 20; ++disk) {
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVXYZ";
    std::shuffle(alphabet.begin(), alphabet.end(), random);
    withoutW += alphabet + "\n";
  }
  const DiskSet twenty = std::get<DiskSet>(parseDiskSet(withoutW));
  for (const DiskSet* set : {&thirtySix, &twenty}) {
    for (int round = 0; round < 100; ++round) {
      DiskOrder order;
      for (int disk = 0; disk < set->disks(); ++disk) order.push_back(disk);
      std::shuffle(order.begin(), order.end(), random);
      const std::string text = randomText(random, std::uniform_int_distribution<std::size_t>(0, 400)(random));
      const std::int32_t code = std::uniform_int_distribution<std::int32_t>(-60, 60)(random);
      const Mode mode = round % 2 == 0 ? Mode::encode : Mode::decode;
      std::size_t dropped = 0;
      const std::string expected = byTheRuleOnASet(*set, order, code, mode, text, dropped);

      LineCoder coder(*set, order, code, mode);
      const std::string lines = inRandomPieces(coder, text, random);
      ASSERT_EQ(lines, expected) << set->disks() << " disks, text of " << text.size() << " bytes";
      EXPECT_EQ(coder.droppedLetters(), dropped);

      LineCoder back(*set, order, code, mode == Mode::encode ? Mode::decode : Mode::encode);
      EXPECT_EQ(inRandomPieces(back, lines, random), byTheRuleOnASet(*set, order, 0, Mode::encode, text, dropped))
          << "there and back";
    }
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
