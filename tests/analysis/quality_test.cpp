// The model on prose it never learned from: the held-out records of the
// generator's sources (data/, see data/README.md). Prints the figures and holds
// them to the goals with a small margin.
#include <gtest/gtest.h>

#include "tests/analysis/quality.h"

namespace zw::test {
namespace {

class HeldOutProse : public testing::TestWithParam<const char*> {};

TEST_P(HeldOutProse, ReadsWithoutTheShiftCode) {
  const std::string prose = heldOut(GetParam());
  const Quality quality = measureQuality(prose, 18);
  std::printf("%s: %s\n", GetParam(), describe(quality).c_str());
  ASSERT_GE(quality.lines.cases, 200) << "the held-out text is too short";
  // Goals: lines 100 %, fragments 95 %, messages 100 %.
  EXPECT_GE(quality.lines.value(), 0.99);
  EXPECT_GE(quality.messages.value(), 0.99);
  EXPECT_GE(quality.fragments.value(), 0.90);
  // A row per line, read with the key. Goals: lines 99.5 %, messages 97 %.
  ASSERT_GE(quality.rowMessages.cases, 100);
  EXPECT_GE(quality.rowLines.value(), 0.99);
  EXPECT_GE(quality.rowMessages.value(), 0.95);
  // Told nothing, the same messages are taken for a row per line and read as
  // with the kind given, their exact reading aside (above).
  EXPECT_GE(quality.rowDecided.value(), 0.97);
}

INSTANTIATE_TEST_SUITE_P(Languages, HeldOutProse, testing::Values("held_out.de", "held_out.en"), [](const auto& info) {
  return std::string(info.param).substr(9, 2) == "de" ? "German" : "English";
});

}  // namespace
}  // namespace zw::test
