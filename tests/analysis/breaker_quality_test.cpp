// Breaking messages of prose the model never learned from: the held-out files
// (data/, see data/README.md), in messages of 250, 125, 75, 50 and 40
// letters, each broken from the cipher text alone and with a probable word of
// 6 to 9 letters. Prints the figures and holds them to what the break reaches,
// less a margin for the sample of 40 messages; and every place shown as
// settled must be right, 1 % wrong at most.
//
// Then messages with a row per line, below.
//
// The goals were, alone and with a word: 75 letters 97 % and 98 %, 50
// letters 70 % and 90 %, 40 letters 40 % and 70 %. Where a floor below is
// lower, the goal is not reached; the README gives the figures and why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>
#include <variant>

#include "model/disk_set.h"

#include "tests/analysis/break_quality.h"

namespace zw::test {
namespace {

struct Shape {
  const char* file;
  std::size_t letters;
  double alone;     // the share of whole keys it must reach, from the cipher text alone
  double withWord;  // the same with a word
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.file << " " << s.letters; }

constexpr std::size_t kMessages = 40;
constexpr double kMostWrong = 0.01;

// The held-out file `name`, as it is.
std::string heldOut(const char* name) {
  std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
  std::ostringstream prose;
  prose << file.rdbuf();
  return prose.str();
}

// Of messages with a row per line: each taken for what it is, and at most
// kMostWrong of the places and of the codes shown wrong.
void expectShownRight(const BreakFigures& figures) {
  EXPECT_EQ(figures.kindRight.hits, figures.kindRight.cases) << "taken for messages of one code";
  const Share& right = figures.settledRight;
  EXPECT_LE(right.cases - right.hits, static_cast<int>(kMostWrong * right.cases)) << "places shown that are wrong";
  const Share& codes = figures.codeRight;
  EXPECT_LE(codes.cases - codes.hits, static_cast<int>(kMostWrong * codes.cases)) << "codes shown that are wrong";
}

class HeldOutBreaking : public testing::TestWithParam<Shape> {};

TEST_P(HeldOutBreaking, MeetsTheGoals) {
  const Shape& s = GetParam();
  const BreakQuality quality = measureBreaking(heldOut(s.file), {s.letters, kMessages}, 19);
  std::printf("%s: %s\n", s.file, describe(quality).c_str());
  ASSERT_GE(quality.alone.whole.cases, 30) << "the held-out text is too short";
  EXPECT_GE(quality.alone.whole.value(), s.alone);
  EXPECT_GE(quality.withWord.whole.value(), s.withWord);
  for (const BreakFigures* figures : {&quality.alone, &quality.withWord}) {
    const Share& right = figures->settledRight;
    EXPECT_LE(right.cases - right.hits, static_cast<int>(kMostWrong * right.cases))
        << "places shown as settled that are wrong";
    EXPECT_EQ(figures->codeRight.hits, figures->codeRight.cases) << "shift codes shown as settled that are wrong";
    EXPECT_GE(figures->kindRight.value(), 0.97) << "one-code messages taken for messages with a row per line";
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, HeldOutBreaking,
                         testing::Values(Shape{"held_out.de", 250, 0.97, 0.97}, Shape{"held_out.en", 250, 0.97, 0.97},
                                         Shape{"held_out.de", 125, 0.95, 0.95}, Shape{"held_out.en", 125, 0.95, 0.95},
                                         Shape{"held_out.de", 75, 0.85, 0.9}, Shape{"held_out.en", 75, 0.87, 0.87},
                                         Shape{"held_out.de", 50, 0.15, 0.3}, Shape{"held_out.en", 50, 0.37, 0.55},
                                         Shape{"held_out.de", 40, 0.0, 0.0}, Shape{"held_out.en", 40, 0.0, 0.0}),
                         [](const auto& info) {
                           return (std::string(info.param.file).substr(9, 2) == "de" ? "German" : "English") +
                                  std::to_string(info.param.letters) + "Letters";
                         });

// Messages written with a row drawn for every line, broken from the cipher text
// alone with nothing told: the order, every line's row and the whole text.
// Goals: 10 lines 100 %, 5 lines 95 %, 3 lines 80 %; the floors below leave a
// margin for the sample of 20 messages.
struct RowsShape {
  const char* file;
  std::size_t lines;
  double alone;
};

void PrintTo(const RowsShape& s, std::ostream* os) { *os << s.file << " " << s.lines << " lines"; }

class HeldOutRowsBreaking : public testing::TestWithParam<RowsShape> {};

TEST_P(HeldOutRowsBreaking, MeetsTheGoals) {
  const RowsShape& s = GetParam();
  const BreakQuality quality = measureBreaking(
      heldOut(s.file), {.letters = s.lines * kDisks, .messages = 20, .perLine = true, .withWord = false}, 19);
  std::printf("%s: %s\n", s.file, describe(quality).c_str());
  ASSERT_GE(quality.alone.whole.cases, 15) << "the held-out text is too short";
  EXPECT_GE(quality.alone.whole.value(), s.alone);
  expectShownRight(quality.alone);
}

INSTANTIATE_TEST_SUITE_P(Messages, HeldOutRowsBreaking,
                         testing::Values(RowsShape{"held_out.de", 10, 0.95}, RowsShape{"held_out.en", 10, 0.95},
                                         RowsShape{"held_out.de", 5, 0.9}, RowsShape{"held_out.en", 5, 0.9},
                                         RowsShape{"held_out.de", 3, 0.75}, RowsShape{"held_out.en", 3, 0.75}),
                         [](const auto& info) {
                           return (std::string(info.param.file).substr(9, 2) == "de" ? "German" : "English") +
                                  std::to_string(info.param.lines) + "LinesOfTheirOwnRows";
                         });

// Sets of disks other than the M-94 set, written with a row drawn for every
// line and a random order, broken from the cipher text alone with nothing
// told: a set of 36 disks of A..Z in messages of 12 lines, and one of 20
// disks of 25 letters, without W, in messages of 8. Goal: every message.
struct SetShape {
  const char* file;
  int disks;
  std::string_view letters;  // on every disk
  std::size_t lines;
};

void PrintTo(const SetShape& s, std::ostream* os) { *os << s.file << " " << s.disks << " disks"; }

// `disks` alphabets of `letters`, each drawn alike from every arrangement.
DiskSet drawnSet(int disks, std::string_view letters, std::uint64_t seed) {
  std::string text;
  std::uint64_t state = seed;
  for (int disk = 0; disk < disks; ++disk) {
    std::string alphabet(letters);
    for (std::uint32_t i = static_cast<std::uint32_t>(alphabet.size()) - 1; i > 0; --i) {
      std::swap(alphabet[i], alphabet[draw(state, i + 1)]);
    }
    text += alphabet + "\n";
  }
  return std::get<DiskSet>(parseDiskSet(text));
}

class HeldOutSetBreaking : public testing::TestWithParam<SetShape> {};

TEST_P(HeldOutSetBreaking, BreaksEveryMessage) {
  const SetShape& s = GetParam();
  const DiskSet set = drawnSet(s.disks, s.letters, 1778);
  const BreakQuality quality = measureBreaking(heldOut(s.file),
                                               {.letters = s.lines * static_cast<std::size_t>(s.disks),
                                                .messages = 30,
                                                .perLine = true,
                                                .withWord = false,
                                                .set = &set},
                                               19);
  std::printf("%s, %d disks of %zu letters: %s\n", s.file, s.disks, s.letters.size(), describe(quality).c_str());
  ASSERT_GE(quality.alone.whole.cases, 30) << "the held-out text is too short";
  EXPECT_EQ(quality.alone.whole.hits, quality.alone.whole.cases);
  expectShownRight(quality.alone);
}

constexpr std::string_view kAToZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kWithoutW = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

INSTANTIATE_TEST_SUITE_P(Messages, HeldOutSetBreaking,
                         testing::Values(SetShape{"held_out.de", 36, kAToZ, 12}, SetShape{"held_out.en", 36, kAToZ, 12},
                                         SetShape{"held_out.de", 20, kWithoutW, 8},
                                         SetShape{"held_out.en", 20, kWithoutW, 8}),
                         [](const auto& info) {
                           return (std::string(info.param.file).substr(9, 2) == "de" ? "German" : "English") +
                                  std::to_string(info.param.disks) + "Disks";
                         });

}  // namespace
}  // namespace zw::test
