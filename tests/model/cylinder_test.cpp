#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/cylinder.h"
#include "model/disk_set.h"
#include "model/integer.h"

namespace zw {
namespace {

TEST(DiskOrder, AllDiskLettersChecksOnlyTheCharacters) {
  EXPECT_TRUE(allDiskLetters(""));
  EXPECT_TRUE(allDiskLetters("BZ"));
  EXPECT_FALSE(allDiskLetters("AB"));
  EXPECT_FALSE(allDiskLetters("B C"));
  EXPECT_FALSE(allDiskLetters("b"));
  EXPECT_FALSE(allDiskLetters("\xC3\x84"));  // Ä in UTF-8
}

TEST(DiskOrder, UsableNeedsTwentyFiveDiskLetters) {
  EXPECT_TRUE(usableDiskOrder(kDefaultDiskOrder));
  EXPECT_TRUE(usableDiskOrder(std::string(25, 'B')));
  EXPECT_FALSE(usableDiskOrder(std::string(24, 'B')));
  EXPECT_FALSE(usableDiskOrder(std::string(26, 'B')));
  EXPECT_FALSE(usableDiskOrder("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_FALSE(usableDiskOrder(""));
}

TEST(Rows, DiskBShowsTheFifteenRows) {
  const std::string alphabet(diskAlphabets()[0]);
  std::string atZero, atTwentyFive;
  for (int row = kTopRow; row <= kBottomRow; ++row) {
    atZero += rowLetter(alphabet, 0, row);
    atTwentyFive += rowLetter(alphabet, 25, row);
  }
  // Round the disk: at 0 its last seven letters stand above the reading row, at
  // 25 its last eight, the last of them in the reading row.
  EXPECT_EQ(atZero, alphabet.substr(19) + alphabet.substr(0, 8));
  EXPECT_EQ(atTwentyFive, alphabet.substr(18) + alphabet.substr(0, 7));
}

struct ReadingRowCase {
  const char* name;
  std::int32_t position;
  std::int32_t code;
  const char* entryRow;
  const char* exitRow;
};

class ReadingRows : public testing::TestWithParam<ReadingRowCase> {};

TEST_P(ReadingRows, DefaultOrderWithAllDisksAlike) {
  State z;
  z.positions.fill(GetParam().position);
  z.entryRow = "vom letzten Bild";
  z.buildReadingRows(diskAlphabets(), kDefaultDiskOrder, effectiveShift(GetParam().code));
  EXPECT_EQ(z.entryRow, GetParam().entryRow);
  EXPECT_EQ(z.exitRow, GetParam().exitRow);
}

TEST(ReadingRows, EachColumnReadsItsOwnDisk) {
  State z;
  for (std::size_t k = 0; k < z.positions.size(); ++k) z.positions[k] = static_cast<std::int32_t>(k);
  z.buildReadingRows(diskAlphabets(), std::string(25, 'B'), 1);
  // Disk B in every column, column k at position k: letters k and k + 1 of its alphabet.
  const std::string_view alphabet = diskAlphabets()[static_cast<std::size_t>(diskIndex('B'))];
  EXPECT_EQ(z.entryRow, alphabet.substr(0, 25));
  EXPECT_EQ(z.exitRow, alphabet.substr(1, 25));
}

constexpr const char* kAllA = "AAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr const char* kThree = "EEOCQOJPSLMFJWVNYMJRKSWPN";
constexpr const char* kMinusThree = "PWVXVMQTWWBEPSJFLWDFTOGRT";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRows,
    testing::Values(ReadingRowCase{"Start", 0, 3, kAllA, kThree},
                    ReadingRowCase{"MinusThree", 0, -3, kAllA, kMinusThree},
                    ReadingRowCase{"TwentyThree", 0, 23, kAllA, kMinusThree},
                    ReadingRowCase{"Zero", 0, 0, kAllA, kAllA}, ReadingRowCase{"TwentySix", 0, 26, kAllA, kAllA},
                    ReadingRowCase{"MinusTwentySix", 0, -26, kAllA, kAllA},
                    ReadingRowCase{"TwentyNine", 0, 29, kAllA, kThree},
                    ReadingRowCase{"PositionOne", 1, 3, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "IHMBUCEJKBSLIPHUOCYZHFRXB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes outside -26..2^31-26 still give letters of the disk, taken mod 26.
TEST(ExitLetter, ExtremeCodesStayInTheAlphabet) {
  const auto alphabet = diskAlphabets()[0];
  struct Case {
    std::int32_t code;
    std::int32_t position;
    char expected;
  };
  // (position + code [+26 when negative]) mod 26, worked out by hand:
  // 2^31-1 = 26 * 82595524 + 23, so 25 + (2^31-1) leaves 22; -2^31 + 26 leaves 2.
  const Case cases[] = {
      {INT32_MAX, 25, alphabet[22]},
      {INT32_MIN, 0, alphabet[2]},
      {-27, 0, alphabet[25]},
      {-100, 3, alphabet[7]},
  };
  for (const auto& f : cases) {
    SCOPED_TRACE(f.code);
    EXPECT_EQ(exitLetter(alphabet, f.position, effectiveShift(f.code)), f.expected);
  }
}

// Decoding with the negated code reverses encoding for every code, large ones included.
TEST(ExitLetter, DecodingUndoesEncoding) {
  const auto alphabet = diskAlphabets()[5];
  for (const std::int32_t code : {1, 3, 25, 27, 100, 1000003, INT32_MAX}) {
    for (std::int32_t position = 0; position < kLetters; ++position) {
      const char secret = exitLetter(alphabet, position, effectiveShift(code));
      const auto secretPosition = static_cast<std::int32_t>(alphabet.find(secret));
      EXPECT_EQ(exitLetter(alphabet, secretPosition, effectiveShift(-code)),
                alphabet[static_cast<std::size_t>(position)])
          << "code " << code << " position " << position;
    }
  }
}

// --- The sign of the shift code -------------------------------------------------

struct SignCase {
  std::int32_t code;
  Mode mode;
  bool flips;
  std::int32_t runShiftCode;
};

void PrintTo(const SignCase& f, std::ostream* os) { *os << f.code << (f.mode == Mode::encode ? " encode" : " decode"); }

class RunShiftCode : public testing::TestWithParam<SignCase> {};

TEST_P(RunShiftCode, EncodingPositiveDecodingNegative) {
  EXPECT_EQ(flipsShiftCode(GetParam().code, GetParam().mode), GetParam().flips);
  EXPECT_EQ(runShiftCode(GetParam().code, GetParam().mode), GetParam().runShiftCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunShiftCode,
                         testing::Values(SignCase{3, Mode::encode, false, 3}, SignCase{-3, Mode::encode, true, 3},
                                         SignCase{0, Mode::encode, false, 0}, SignCase{3, Mode::decode, true, -3},
                                         SignCase{-3, Mode::decode, false, -3}, SignCase{0, Mode::decode, false, 0},
                                         SignCase{INT32_MAX, Mode::decode, true, -INT32_MAX},
                                         SignCase{-INT32_MAX, Mode::encode, true, INT32_MAX},
                                         // Its negation does not fit 32 bits: it stays itself, as in the window.
                                         SignCase{INT32_MIN, Mode::encode, true, INT32_MIN},
                                         SignCase{INT32_MIN, Mode::decode, false, INT32_MIN}));

TEST(State, ResetLeavesTheRowsAndTheReadyFlagAlone) {
  State z;
  z.positions.fill(7);
  z.turnOffsets.fill(0.1);
  z.entryRow = "X";
  z.ready = false;
  z.reset();
  for (std::size_t k = 0; k < z.positions.size(); ++k) {
    EXPECT_EQ(z.positions[k], 0);
    EXPECT_EQ(z.turnOffsets[k], 0.0);
  }
  EXPECT_EQ(z.entryRow, "X");
  EXPECT_FALSE(z.ready);
}

// What a frame takes from the fields: a usable order as typed, anything else
// drawn as the default order; the shift code as its effective shift.
TEST(FrameSettings, ReadTheFieldsAsAFrameDoes) {
  struct Case {
    const char* name;
    const char* diskOrder;
    const char* shiftCode;
    const char* drawnOrder;
    std::int64_t shift;
  };
  const Case cases[] = {
      {"usable order", "ZYXWVUTSRQPONMLKJIHGFEDCB", "3", "ZYXWVUTSRQPONMLKJIHGFEDCB", 3},
      {"half typed", "ZYX", "3", "BCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
      {"empty", "", "-3", "BCDEFGHIJKLMNOPQRSTUVWXYZ", 23},
      {"disk A", "ACDEFGHIJKLMNOPQRSTUVWXYZ", "0", "BCDEFGHIJKLMNOPQRSTUVWXYZ", 0},
      {"one too many", "BCDEFGHIJKLMNOPQRSTUVWXYZB", "$1D", "BCDEFGHIJKLMNOPQRSTUVWXYZ", 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameSettings settings = frameSettings(c.diskOrder, c.shiftCode);
    EXPECT_EQ(settings.diskOrder, c.drawnOrder);
    EXPECT_EQ(settings.shift, c.shift);
  }
}

TEST(FrameSettings, ABrokenShiftCodeThrowsWithTheText) {
  try {
    frameSettings(kDefaultDiskOrder, "3x");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.text(), "3x");
  }
}

TEST(RunMessage, KeepsAToZAndAtMostTwentyFiveLetters) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"MATHEMATIK", "MATHEMATIK"},
      {"MA THE-MA.TIK 42", "MATHEMATIK"},
      {"\xC3\x84RGER \xC3\x9C"
       "BER STRA\xC3\x9F"
       "E",
       "RGERBERSTRAE"},  // ÄRGER ÜBER STRAßE: umlauts and ß fall away
      {"abc", ""},       // the fields upper-case what is typed; lower case never reaches a run
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(runMessage(c.typed), c.message) << c.typed;
}

// --- A set of disks of one's own --------------------------------------------------

// Six disks of the 20 letters A..T, each the one before turned on by one.
const DiskSet& sixOfTwenty() {
  static const DiskSet set = [] {
    std::string text = "# sechs Scheiben, 20 Buchstaben\n";
    std::string alphabet = "ABCDEFGHIJKLMNOPQRST";
    for (int disk = 0; disk < 6; ++disk) {
      text += alphabet + "\n";
      alphabet = alphabet.substr(1) + alphabet[0];
    }
    return std::get<DiskSet>(parseDiskSet(text));
  }();
  return set;
}

std::string rowOf(const Columns& columns, std::int32_t position, std::int64_t shift) {
  State z;
  z.positions.fill(position);
  z.buildReadingRows(columns, shift);
  return z.entryRow + "/" + z.exitRow;
}

// A frame of a set's cylinder: the order typed when it is one of the set's,
// else its disks in their own order; the shift code counted round its letters.
TEST(CylinderSettings, ReadTheFieldsOfASetAsAFrameDoes) {
  struct Case {
    const char* name;
    const char* diskOrder;
    const char* shiftCode;
    const char* rows;  // entry row / exit row with every disk at position 0
  };
  const Case cases[] = {
      {"in turn", "1,2,3,4,5,6", "3", "ABCDEF/DEFGHI"},
      {"reversed, with blanks", "6 5 4 3 2 1", "3", "FEDCBA/IHGFED"},
      {"round the 20 letters", "1,2,3,4,5,6", "19", "ABCDEF/TABCDE"},
      {"negative: rows above", "1,2,3,4,5,6", "-1", "ABCDEF/TABCDE"},
      {"a disk twice", "1,1,2,3,4,5", "0", "ABCDEF/ABCDEF"},
      {"a disk the set lacks", "1,2,3,4,5,7", "0", "ABCDEF/ABCDEF"},
      {"disk letters", "BCDEFG", "0", "ABCDEF/ABCDEF"},
      {"half typed", "6,5", "0", "ABCDEF/ABCDEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CylinderSettings settings = cylinderSettings(sixOfTwenty(), c.diskOrder, c.shiftCode);
    EXPECT_EQ(settings.columns.count, 6);
    EXPECT_EQ(rowOf(settings.columns, 0, settings.shift), c.rows);
  }
  EXPECT_THROW(cylinderSettings(sixOfTwenty(), "1,2,3,4,5,6", "3x"), ConversionError);
}

// On the M-94 set the columns and shift are those frameSettings gives.
TEST(CylinderSettings, OnTheM94SetAsFrameSettings) {
  for (const char* order : {"ZYXWVUTSRQPONMLKJIHGFEDCB", "ZYX", "1,2,3", ""}) {
    for (const char* code : {"3", "-3", "$1D", "0"}) {
      SCOPED_TRACE(std::string(order) + " " + code);
      const CylinderSettings settings = cylinderSettings(DiskSet::m94(), order, code);
      const FrameSettings expected = frameSettings(order, code);
      EXPECT_EQ(settings.shift, expected.shift);
      ASSERT_EQ(settings.columns.count, kDisks);
      for (int k = 0; k < kDisks; ++k)
        EXPECT_EQ(settings.columns.alphabet(k), columnAlphabet(diskAlphabets(), expected.diskOrder, k));
    }
  }
}

TEST(CylinderSettings, TheDefaultOrderAsTheSetWritesIt) {
  EXPECT_EQ(defaultOrderText(DiskSet::m94()), kDefaultDiskOrder);
  EXPECT_EQ(defaultOrderText(sixOfTwenty()), "1,2,3,4,5,6");
  EXPECT_EQ(usableOrder(sixOfTwenty(), "6 5,4 3 2 1"), (DiskOrder{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(usableOrder(sixOfTwenty(), "6 5"), std::nullopt);
  EXPECT_EQ(usableOrder(DiskSet::m94(), "BBBBBBBBBBBBBBBBBBBBBBBBB"), DiskOrder(25, 0));  // repeats, as ever
  EXPECT_EQ(usableOrder(DiskSet::m94(), "1,2,3"), std::nullopt);
  // What a frame draws: a usable order as the set writes it, else its own order.
  EXPECT_EQ(drawnOrderText(sixOfTwenty(), "6 5,4 3 2 1"), "6,5,4,3,2,1");
  EXPECT_EQ(drawnOrderText(sixOfTwenty(), "6 5"), "1,2,3,4,5,6");
  EXPECT_EQ(drawnOrderText(DiskSet::m94(), "ZYXWVUTSRQPONMLKJIHGFEDCB"), "ZYXWVUTSRQPONMLKJIHGFEDCB");
  EXPECT_EQ(drawnOrderText(DiskSet::m94(), "ZYX"), kDefaultDiskOrder);
}

TEST(RunMessage, KeepsTheLettersOfTheSetAndOneADisk) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"ABC", "ABC"},
      {"ZEBRA", "EBRA"},              // U..Z are not on the disks
      {"\xC3\x84HRE HAT", "HREHAT"},  // the umlaut falls away as ever
      {"ABCDEFGH", "ABCDEF"},         // six disks, six letters
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(runMessage(c.typed, sixOfTwenty()), c.message) << c.typed;
  EXPECT_EQ(runMessage("ABCDEFGHIJKLMNOPQRSTUVWXYZ", DiskSet::m94()), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

}  // namespace
}  // namespace zw
