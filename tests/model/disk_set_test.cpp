#include "model/disk_set.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/alphabets.h"

namespace zw {
namespace {

constexpr std::string_view kAtoZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// `letters` turned left by 0, 1, 2, ... places: disk k begins with letter k.
std::vector<std::string> turnedAlphabets(int disks, std::string_view letters = kAtoZ) {
  std::vector<std::string> alphabets;
  for (int k = 0; k < disks; ++k) {
    const auto turn = static_cast<std::size_t>(k) % letters.size();
    alphabets.push_back(std::string(letters.substr(turn)) + std::string(letters.substr(0, turn)));
  }
  return alphabets;
}

std::string lines(const std::vector<std::string>& alphabets) {
  std::string text;
  for (const std::string& alphabet : alphabets) text += alphabet + "\n";
  return text;
}

std::string setText(int disks) { return lines(turnedAlphabets(disks)); }

DiskSet setOf(std::string_view text) {
  auto parsed = parseDiskSet(text);
  if (auto* fault = std::get_if<DiskSetFault>(&parsed)) ADD_FAILURE() << fault->line << ": " << fault->what;
  return std::get<DiskSet>(std::move(parsed));
}

// --- Sets that are read ------------------------------------------------------------

struct GoodSet {
  const char* name;
  std::string text;
  std::vector<std::string> alphabets;  // as the set holds them
  std::string letters;
};

void PrintTo(const GoodSet& f, std::ostream* os) { *os << f.name; }

class GoodSets : public testing::TestWithParam<GoodSet> {};

TEST_P(GoodSets, ReadAsWritten) {
  const GoodSet& c = GetParam();
  const DiskSet set = setOf(c.text);
  ASSERT_EQ(set.disks(), static_cast<int>(c.alphabets.size()));
  for (int disk = 0; disk < set.disks(); ++disk) {
    EXPECT_EQ(set.alphabet(disk), c.alphabets[static_cast<std::size_t>(disk)]) << disk;
    EXPECT_EQ(set.diskName(disk), std::to_string(disk + 1));
  }
  EXPECT_EQ(set.letters(), c.letters);
  EXPECT_FALSE(set.namedByLetters());
}

const std::string kWithoutW = "ABCDEFGHIJKLMNOPQRSTUVXYZ";
const std::string kTwenty = "ABCDEFGHIKLMNOPRSTUW";

INSTANTIATE_TEST_SUITE_P(Table, GoodSets,
                         testing::Values(GoodSet{"FiveDisks", setText(5), turnedAlphabets(5), std::string(kAtoZ)},
                                         GoodSet{"FiftyDisks", setText(50), turnedAlphabets(50), std::string(kAtoZ)},
                                         GoodSet{"TwentyFiveLettersWithoutW", lines(turnedAlphabets(20, kWithoutW)),
                                                 turnedAlphabets(20, kWithoutW), kWithoutW},
                                         GoodSet{"TwentyLetters", lines(turnedAlphabets(6, kTwenty)),
                                                 turnedAlphabets(6, kTwenty), kTwenty},
                                         GoodSet{"LettersInAnyOrder", "QWERTYUIOPASDFGHJKLZXCVBNM\n" + setText(4),
                                                 [] {
                                                   auto alphabets = turnedAlphabets(4);
                                                   alphabets.insert(alphabets.begin(), "QWERTYUIOPASDFGHJKLZXCVBNM");
                                                   return alphabets;
                                                 }(),
                                                 std::string(kAtoZ)},
                                         // How a text from any editor is taken: a byte order mark, \r\n, blanks
                                         // and tabs round an alphabet, lower case, comments, no last line end.
                                         GoodSet{"AsEditorsWriteIt",
                                                 "\xEF\xBB\xBF# Klasse 7b, unsere Walze\r\n"
                                                 "\r\n"
                                                 "  abcdefghijklmnopqrstuvwxyz\t\r\n"
                                                 "BCDEFGHIJKLMNOPQRSTUVWXYZA   \n"
                                                 "   # eingerückt: auch ein Kommentar\n"
                                                 " \t \n"
                                                 "CdEfGhIjKlMnOpQrStUvWxYzAb\n"
                                                 "#\n"
                                                 "DEFGHIJKLMNOPQRSTUVWXYZABC\n"
                                                 "EFGHIJKLMNOPQRSTUVWXYZABCD",
                                                 turnedAlphabets(5), std::string(kAtoZ)}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Sets that are refused, each at its line -------------------------------------------

struct FaultySet {
  const char* name;
  std::string text;
  std::size_t line;
  std::string what;
};

void PrintTo(const FaultySet& f, std::ostream* os) { *os << f.name; }

class FaultySets : public testing::TestWithParam<FaultySet> {};

TEST_P(FaultySets, NamedAtTheirLine) {
  const auto parsed = parseDiskSet(GetParam().text);
  const auto* fault = std::get_if<DiskSetFault>(&parsed);
  ASSERT_NE(fault, nullptr);
  EXPECT_EQ(fault->what, GetParam().what);
  EXPECT_EQ(fault->line, GetParam().line);
}

// Five disks of A..Z with line 3 (the third disk) replaced.
std::string withThirdDisk(const std::string& alphabet) {
  auto alphabets = turnedAlphabets(5);
  alphabets[2] = alphabet;
  return lines(alphabets);
}

const std::string kSetSizes = "a set has 5 to 50 disks";

INSTANTIATE_TEST_SUITE_P(
    Table, FaultySets,
    testing::Values(
        FaultySet{"LetterTwice", withThirdDisk("ABCDEFGHIJKLMNOPQRSTUVWXYA"), 3,
                  "the letter A twice, at places 1 and 26"},
        FaultySet{"LetterTwiceInAnotherCase", withThirdDisk("ABCDEFGHIJKLMNOPQRSTUVWXYa"), 3,
                  "the letter A twice, at places 1 and 26"},
        FaultySet{"LetterTwiceOnTheFirstDisk", "ABCDEFGHIJKLMNOPQRSTUVWXYZQ\n" + setText(4), 1,
                  "the letter Q twice, at places 17 and 27"},
        FaultySet{"LetterMissing", withThirdDisk("ABCDEFGHIJLMNOPQRSTUVWXYZ"), 3,
                  "the letter K is missing, which the first disk (line 1) carries"},
        FaultySet{"LettersMissing", withThirdDisk("ABCDEFGHIJLMNOPRSTUVWXY"), 3,
                  "the letters K, Q and Z are missing, which the first disk (line 1) carries"},
        FaultySet{"LetterTheFirstDiskLacks", "# ohne W\n" + lines(turnedAlphabets(2, kWithoutW)) + setText(3), 4,
                  "the letter W, which the first disk (line 2) does not carry"},
        FaultySet{"DiskOfOtherLetters", "ABCDEFGHIJKLMNOPQRSTUVWXY\n" + setText(4), 2,
                  "the letter Z, which the first disk (line 1) does not carry"},
        FaultySet{"NineteenLetters", "ABCDEFGHIJKLMNOPQRS\n" + setText(5), 1,
                  "19 letters; a disk carries 20 to 26 of A to Z, each once"},
        FaultySet{"OneLetter", "a\n" + setText(5), 1, "1 letter; a disk carries 20 to 26 of A to Z, each once"},
        FaultySet{"Digit", withThirdDisk("ABC1EFGHIJKLMNOPQRSTUVWXYZ"), 3, "'1' at place 4 is no letter A to Z"},
        FaultySet{"BlankInside", withThirdDisk("ABCDEFGHIJKLM NOPQRSTUVWXYZ"), 3,
                  "' ' at place 14 is no letter A to Z"},
        FaultySet{"Umlaut", withThirdDisk("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x84"), 3,
                  "'\xC3\x84' at place 27 is no letter A to Z"},
        FaultySet{"CommentAfterTheLetters", withThirdDisk("ABCDEFGHIJKLMNOPQRSTUVWXYZ # 3"), 3,
                  "' ' at place 27 is no letter A to Z"},
        // Nothing that would act on a terminal is written back.
        FaultySet{"ControlCharacter", withThirdDisk("ABC\x1B[2JDEFGHIJKLMNOPQRSTUVWXYZ"), 3,
                  "byte 0x1B at place 4 is no letter A to Z"},
        FaultySet{"BrokenUtf8", withThirdDisk("AB\xC3"), 3, "byte 0xC3 at place 3 is no letter A to Z"},
        FaultySet{"NoText", "", 0, "no disk; " + kSetSizes},
        FaultySet{"OnlyComments", "# eine Walze\n\n# kommt noch\n", 0, "no disk; " + kSetSizes},
        FaultySet{"OneDisk", std::string(kAtoZ), 1, "the text ends after 1 disk; " + kSetSizes},
        FaultySet{"FourDisksAndAComment", setText(4) + "# fehlt eine\n\n", 6,
                  "the text ends after 4 disks; " + kSetSizes},
        FaultySet{"FiftyOneDisks", "# zu viele\n" + setText(51), 52, "more than 50 disks; " + kSetSizes}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The M-94 set ----------------------------------------------------------------------

TEST(DiskSetM94, TheBuiltInAlphabetsNamedByTheirLetters) {
  const DiskSet& set = DiskSet::m94();
  ASSERT_EQ(set.disks(), 25);
  EXPECT_EQ(set.letters(), kAtoZ);
  EXPECT_TRUE(set.namedByLetters());
  for (int disk = 0; disk < set.disks(); ++disk) {
    EXPECT_EQ(set.alphabet(disk), diskAlphabets()[static_cast<std::size_t>(disk)]);
    EXPECT_EQ(set.diskName(disk), std::string(1, diskAlphabets()[static_cast<std::size_t>(disk)][1]));
  }
  // The same alphabets from a text are a set of numbered disks.
  std::string text;
  for (const std::string_view alphabet : diskAlphabets()) text += std::string(alphabet) + "\n";
  const DiskSet fromText = setOf(text);
  EXPECT_FALSE(fromText.namedByLetters());
  EXPECT_EQ(fromText.diskName(0), "1");
  EXPECT_EQ(fromText.alphabet(24), set.alphabet(24));
}

// --- Disk orders ------------------------------------------------------------------------

const DiskSet& fiveDisks() {
  static const DiskSet set = setOf(setText(5));
  return set;
}

const DiskSet& fiftyDisks() {
  static const DiskSet set = setOf(setText(50));
  return set;
}

DiskOrder firstOrder(int disks) {
  DiskOrder order;
  for (int disk = 0; disk < disks; ++disk) order.push_back(disk);
  return order;
}

struct GoodOrder {
  const char* name;
  const DiskSet* set;
  std::string text;
  DiskOrder order;
  std::string written;  // orderText
};

void PrintTo(const GoodOrder& f, std::ostream* os) { *os << f.name; }

class GoodOrders : public testing::TestWithParam<GoodOrder> {};

TEST_P(GoodOrders, ReadAndWrittenBack) {
  const GoodOrder& c = GetParam();
  const auto parsed = parseDiskOrder(*c.set, c.text);
  if (const auto* fault = std::get_if<std::string>(&parsed)) FAIL() << *fault;
  EXPECT_EQ(std::get<DiskOrder>(parsed), c.order);
  EXPECT_EQ(c.set->orderText(c.order), c.written);
  EXPECT_EQ(std::get<DiskOrder>(parseDiskOrder(*c.set, c.written)), c.order);
}

const std::string kM94Numbers = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25";

INSTANTIATE_TEST_SUITE_P(
    Table, GoodOrders,
    testing::Values(GoodOrder{"Commas", &fiveDisks(), "3,1,2,5,4", {2, 0, 1, 4, 3}, "3,1,2,5,4"},
                    GoodOrder{"BlanksAndCommasMixed", &fiveDisks(), " 3, 1 ,2\t5  4, ", {2, 0, 1, 4, 3}, "3,1,2,5,4"},
                    GoodOrder{"LeadingZeros", &fiveDisks(), "03,1,002,5,4", {2, 0, 1, 4, 3}, "3,1,2,5,4"},
                    GoodOrder{"M94Letters", &DiskSet::m94(), "BCDEFGHIJKLMNOPQRSTUVWXYZ", firstOrder(25),
                              "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
                    GoodOrder{"M94LowerCaseLettersSeparated", &DiskSet::m94(), "z y,x wvutsrqponmlkjihgfedcb",
                              [] {
                                DiskOrder order = firstOrder(25);
                                std::reverse(order.begin(), order.end());
                                return order;
                              }(),
                              "ZYXWVUTSRQPONMLKJIHGFEDCB"},
                    GoodOrder{"M94Numbers", &DiskSet::m94(), kM94Numbers, firstOrder(25), "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
                    GoodOrder{"FiftyDisks", &fiftyDisks(),
                              "50 49 48 47 46 45 44 43 42 41 40 39 38 37 36 35 34 33 32 31 30 29 28 27 26 25 24 23 "
                              "22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1",
                              [] {
                                DiskOrder order = firstOrder(50);
                                std::reverse(order.begin(), order.end());
                                return order;
                              }(),
                              "50,49,48,47,46,45,44,43,42,41,40,39,38,37,36,35,34,33,32,31,30,29,28,27,26,25,24,23,"
                              "22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultyOrder {
  const char* name;
  const DiskSet* set;
  std::string text;
  std::string fault;
};

void PrintTo(const FaultyOrder& f, std::ostream* os) { *os << f.name; }

class FaultyOrders : public testing::TestWithParam<FaultyOrder> {};

TEST_P(FaultyOrders, Refused) {
  const auto parsed = parseDiskOrder(*GetParam().set, GetParam().text);
  const auto* fault = std::get_if<std::string>(&parsed);
  ASSERT_NE(fault, nullptr);
  EXPECT_EQ(*fault, GetParam().fault);
}

const std::string kFiveNames = "the set has disks 1 to 5";
const std::string kM94Names = "the set has disks 1 to 25 or B to Z";

INSTANTIATE_TEST_SUITE_P(
    Table, FaultyOrders,
    testing::Values(
        FaultyOrder{"DiskTwice", &fiveDisks(), "3,1,2,4,3", "disk 3 twice, at places 1 and 5"},
        FaultyOrder{"DiskTwiceWithLeadingZero", &fiveDisks(), "3,1,03", "disk 3 twice, at places 1 and 3"},
        FaultyOrder{"DiskBeyondTheSet", &fiveDisks(), "3,1,2,4,6", "'6' names no disk; " + kFiveNames},
        FaultyOrder{"DiskZero", &fiveDisks(), "0,1,2,3,4", "'0' names no disk; " + kFiveNames},
        FaultyOrder{"HugeNumber", &fiveDisks(), "1,2,3,4,99999999999999999999",
                    "'999999999999...' names no disk; " + kFiveNames},
        FaultyOrder{"Negative", &fiveDisks(), "1,2,3,4,-5", "'-5' names no disk; " + kFiveNames},
        FaultyOrder{"Word", &fiveDisks(), "1,2,drei,4,5", "'drei' names no disk; " + kFiveNames},
        FaultyOrder{"LettersForNumberedDisks", &fiveDisks(), "BCDEF", "'BCDEF' names no disk; " + kFiveNames},
        FaultyOrder{"TooFew", &fiveDisks(), "3,1,2,5", "4 disks, but the set has 5: disk 4 is missing"},
        FaultyOrder{"OneOnly", &fiveDisks(), "2", "1 disk, but the set has 5: disks 1, 3, 4 and 5 are missing"},
        FaultyOrder{"Nothing", &fiveDisks(), " , ", "names no disk; the set has 5"},
        FaultyOrder{"SixMissing", &fiftyDisks(),
                    "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 "
                    "36 37 38 39 40 41 42 43 44",
                    "44 disks, but the set has 50: disks 45, 46, 47, 48, 49 and 50 are missing"},
        FaultyOrder{"ManyMissing", &fiftyDisks(), "50,1",
                    "2 disks, but the set has 50: disks 2, 3, 4, 5, 6 and 43 more are missing"},
        FaultyOrder{"M94LetterA", &DiskSet::m94(), "ABCDEFGHIJKLMNOPQRSTUVWXY", "'A' names no disk; " + kM94Names},
        FaultyOrder{"M94LetterTwice", &DiskSet::m94(), "BCDEFGHIJKLMNOPQRSTUVWXYB", "disk B twice, at places 1 and 25"},
        FaultyOrder{"M94LetterAndItsNumber", &DiskSet::m94(), "B,C,1", "disk 1 twice, at places 1 and 3"},
        FaultyOrder{"M94Umlaut", &DiskSet::m94(), "BC\xC3\x84", "'BC\xC3\x84' names no disk; " + kM94Names},
        FaultyOrder{"M94TooShort", &DiskSet::m94(), "BCDEFGHIJKLMNOPQRSTUVWXY",
                    "24 disks, but the set has 25: disk Z is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Random sets ----------------------------------------------------------------------

TEST(RandomDiskSet, AlphabetsOfAToZWrittenAsASetReadsBack) {
  for (const int disks : {5, 36, 50}) {
    SeededRandom random(static_cast<std::uint64_t>(disks));
    const DiskSet set = randomDiskSet(disks, random);
    ASSERT_EQ(set.disks(), disks);
    EXPECT_EQ(set.letters(), kAtoZ);
    for (int disk = 0; disk < disks; ++disk) {
      std::string sorted(set.alphabet(disk));
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, kAtoZ) << disk;
    }
    EXPECT_EQ(setOf(diskSetText(set)), set);
  }
  for (const int disks : {0, 4, 51}) {
    SeededRandom random(1);
    EXPECT_THROW(randomDiskSet(disks, random), std::invalid_argument) << disks;
  }
}

TEST(RandomDiskSet, TheSeedRepeatsTheSet) {
  SeededRandom first(2024), again(2024), other(2025);
  const DiskSet set = randomDiskSet(36, first);
  EXPECT_EQ(randomDiskSet(36, again), set);
  EXPECT_NE(randomDiskSet(36, other), set);
  EXPECT_NE(randomDiskSet(36, first), set) << "the next set of one generator is another";
}

// Every letter comes up at every place about as often as any other: a
// shuffle that is off by one never leaves a letter where it was, or always.
TEST(RandomDiskSet, EveryLetterAtEveryPlaceAlike) {
  std::vector<std::vector<int>> seen(kAtoZ.size(), std::vector<int>(kAtoZ.size(), 0));
  SeededRandom random(7);
  constexpr int kSets = 260;  // 13000 alphabets: 500 of each letter at each place expected
  for (int i = 0; i < kSets; ++i) {
    const DiskSet set = randomDiskSet(50, random);
    for (int disk = 0; disk < set.disks(); ++disk) {
      for (std::size_t place = 0; place < kAtoZ.size(); ++place) ++seen[place][set.alphabet(disk)[place] - 'A'];
    }
  }
  for (std::size_t place = 0; place < kAtoZ.size(); ++place) {
    for (std::size_t letter = 0; letter < kAtoZ.size(); ++letter) {
      EXPECT_GT(seen[place][letter], 380) << kAtoZ[letter] << " at place " << place + 1;  // 5.5 standard deviations
      EXPECT_LT(seen[place][letter], 620) << kAtoZ[letter] << " at place " << place + 1;
    }
  }
}

// --- Files ------------------------------------------------------------------------------

class SetFiles : public testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zw-disk-set-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string file(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(SetFiles, ReadWholeOrNamedAsAFault) {
  const auto loaded = loadDiskSet(file("walze.txt", setText(36)));
  ASSERT_TRUE(std::holds_alternative<DiskSet>(loaded));
  EXPECT_EQ(std::get<DiskSet>(loaded), setOf(setText(36)));

  const auto expectFault = [](const std::string& fileName, const std::string& message) {
    const auto faulty = loadDiskSet(fileName);
    ASSERT_TRUE(std::holds_alternative<DiskSetFault>(faulty)) << fileName;
    EXPECT_EQ(faultMessage(fileName, std::get<DiskSetFault>(faulty)), message);
  };
  const std::string faulty = file("fehler.txt", "# Walze\n" + withThirdDisk("ABCDEFGHIJLMNOPQRSTUVWXYZ"));
  expectFault(faulty, faulty + ":4: the letter K is missing, which the first disk (line 2) carries");
  const std::string missing = (folder_ / "gibt-es-nicht.txt").string();
  expectFault(missing, missing + ": cannot open it: No such file or directory");
  expectFault(folder_.string(), folder_.string() + ": cannot read it: Is a directory");
  // A file a byte beyond the bound is refused unread, whatever it holds.
  const std::string large = file("gross.txt", setText(36) + std::string(kMostSetFileBytes, '#'));
  expectFault(large, large + ": more than 1 MiB; a set of disks is a short text, one alphabet a line");
  const std::string justFits =
      file("passt.txt", setText(36) + "#" + std::string(kMostSetFileBytes - setText(36).size() - 1, '-'));
  EXPECT_TRUE(std::holds_alternative<DiskSet>(loadDiskSet(justFits)));
}

}  // namespace
}  // namespace zw
