// The scale factor's one rule: from 1 up to the largest factor at which the
// window fits; anything outside is brought to the nearer end, what is no
// finite number counts as 1, and every change is said.
#include "app/scale_factor.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
  const char* asked;
  std::optional<double> fitting;  // the largest factor that fits, as the screen tells
  std::optional<double> factor;   // what the window starts at; none: as asked
  const char* says;               // part of the line on standard error; "" for none
};

TEST(ScaleFactor, EveryAskedFactorEndsBetweenOneAndTheLargestThatFits) {
  const ScaleCase cases[] = {
      {"1", std::nullopt, std::nullopt, ""},
      {"1.5", 2.59, std::nullopt, ""},
      {"2", 2.0, std::nullopt, ""},
      {"1.5", 1.1013, 1.1, "the largest that fits"},  // 1366 x 768
      {"1e9", 1.29, 1.29, "the largest that fits"},
      {"2", 0.8, 1.0, "as even 1 does"},
      {"0.5", std::nullopt, 1.0, "below 1"},
      {"0", std::nullopt, 1.0, "below 1"},
      {"0.0", std::nullopt, 1.0, "below 1"},
      {"-1", std::nullopt, 1.0, "below 1"},
      {"inf", std::nullopt, 1.0, "no finite number"},
      {"nan", std::nullopt, 1.0, "no finite number"},
      {"-inf", std::nullopt, 1.0, "no finite number"},
      {"zwei", std::nullopt, 1.0, "no finite number"},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.asked));
    EXPECT_EQ(scaleNeedsScreen(c.asked), c.fitting.has_value());
    const ScaleChoice choice = chooseScale(c.asked, c.fitting);
    EXPECT_EQ(choice.factor, c.factor);
    if (*c.says == '\0') {
      EXPECT_EQ(choice.note, "");
    } else {
      EXPECT_NE(choice.note.find(c.says), std::string::npos) << choice.note;
      EXPECT_EQ(choice.note.find('\n'), std::string::npos);
      EXPECT_NE(choice.note.find(std::string("QT_SCALE_FACTOR ") + c.asked), std::string::npos) << choice.note;
    }
  }
}

}  // namespace
