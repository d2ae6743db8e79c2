// Breaking messages of prose the model never learned from: the held-out
// records of the generator's sources (data/, see data/README.md), in messages
// of 10, 5 and 3 lines, each broken from the cipher text alone and with a
// probable word. Prints the figures and holds them to the goals with a small
// margin. Sample sizes: up to 50 messages of 10 lines and 150 of 5 and of 3
// lines for each language (the English text holds 75, 151 and 252).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/analysis/break_quality.h"

namespace zw::test {
namespace {

struct Shape {
  const char* file;
  std::size_t letters;
  std::size_t messages;
  double withWord;  // the goal, less a small margin
  double alone;     // the same; 0 where the figure is only printed
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.file << " " << s.letters; }

class HeldOutBreaking : public testing::TestWithParam<Shape> {};

TEST_P(HeldOutBreaking, MeetsTheGoals) {
  const Shape& s = GetParam();
  std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + s.file, std::ios::binary);
  std::ostringstream prose;
  prose << file.rdbuf();
  const BreakQuality quality = measureBreaking(prose.str(), s.letters, s.messages, 19);
  std::printf("%s: %s\n", s.file, describe(quality).c_str());
  ASSERT_GE(quality.alone.whole.cases, 50) << "the held-out text is too short";
  EXPECT_GE(quality.withWord.whole.value(), s.withWord);
  EXPECT_GE(quality.alone.whole.value(), s.alone);
}

// Goals: 10 lines 100 % with a word and alone; 5 lines 97 % and 90 %; 3 lines
// 80 % with a word, alone printed only.
INSTANTIATE_TEST_SUITE_P(
    Messages, HeldOutBreaking,
    testing::Values(Shape{"held_out.de", 250, 50, 0.98, 0.98}, Shape{"held_out.en", 250, 50, 0.98, 0.98},
                    Shape{"held_out.de", 125, 150, 0.95, 0.87}, Shape{"held_out.en", 125, 150, 0.95, 0.87},
                    Shape{"held_out.de", 75, 150, 0.77, 0.0}, Shape{"held_out.en", 75, 150, 0.77, 0.0}),
    [](const auto& info) {
      return std::string(info.param.file).substr(9, 2) == "de"
                 ? "German" + std::to_string(info.param.letters) + "Letters"
                 : "English" + std::to_string(info.param.letters) + "Letters";
    });

}  // namespace
}  // namespace zw::test
