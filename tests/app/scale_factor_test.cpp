// The scale factor's one rule: from 1 up to the largest factor at which the
// window fits, rounded down to two decimals; anything outside is brought to
// the nearer end, what is no finite number counts as 1, and every change is
// said in one line.
#include "app/scale_factor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct VariableCase {
  const char* text;
  const char* settled;  // nullptr: the text stands
  const char* says;     // part of the line on standard error
};

void expectSettled(const VariableCase& c, const VariableChoice& choice, const char* name) {
  if (c.settled == nullptr) {
    EXPECT_EQ(choice.text, std::nullopt);
    EXPECT_EQ(choice.note, "");
    return;
  }
  EXPECT_EQ(choice.text, c.settled);
  EXPECT_NE(choice.note.find(c.says), std::string::npos) << choice.note;
  EXPECT_NE(choice.note.find(std::string(name) + " " + c.text), std::string::npos) << choice.note;
  EXPECT_EQ(choice.note.find('\n'), std::string::npos);
}

TEST(ScaleFactor, TheGlobalFactorIsOneWhereQtCouldNotDrawAtIt) {
  const VariableCase cases[] = {
      {"2", nullptr, ""},
      {"1e9", nullptr, ""},  // the screen decides: fitScaleFactor
      {"0.5", nullptr, ""},  // the screen's own factor may lift it to 1 or above
      {"", nullptr, ""},     // Qt takes it as unset
      {"0", "1", "below 1"},
      {"0.0", "1", "below 1"},
      {"-1", "1", "below 1"},
      {"inf", "1", "no finite number"},
      {"nan", "1", "no finite number"},
      {"-inf", "1", "no finite number"},
      {"zwei", "1", "no finite number"},
  };
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.text);
    expectSettled(c, settleGlobalFactor(c.text), "QT_SCALE_FACTOR");
  }
}

TEST(ScaleFactor, AScreenFactorThatIsNoFiniteNumberIsOne) {
  const VariableCase cases[] = {
      {"2", nullptr, ""},
      {"1.5;2", nullptr, ""},
      {"screen=2;HDMI-1=1.25", nullptr, ""},
      {"zwei", nullptr, ""},  // Qt passes over it
      {"", nullptr, ""},
      {"inf", "1", "no finite number"},
      {"nan;2", "1;2", "no finite number"},
      {"screen=inf;2", "screen=1;2", "no finite number"},
      {"2;a=b=-inf", "2;a=b=1", "no finite number"},
  };
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.text);
    expectSettled(c, settleScreenFactors(c.text), "QT_SCREEN_SCALE_FACTORS");
  }
}

// The window with room for a title bar, as the program's layout has it.
constexpr QSize kWindow(990, 695);

struct FitCase {
  const char* name;
  double factor;             // the screen's
  QSize available;           // in logical pixels at that factor, rounded as Qt rounds them
  bool measuring;            // a start made at 1 to measure
  std::optional<double> at;  // the factor to start anew at
  bool measure;              // that start is to measure
  const char* says;          // part of the line on standard error; "" for none
};

TEST(ScaleFactor, TheFactorIsTheLargestThatFitsAndNotBelowOne) {
  const FitCase cases[] = {
      {"fits at 1", 1, {1920, 1080}, false, std::nullopt, false, ""},
      {"fits at 2 on 3840 x 2160", 2, {1920, 1080}, false, std::nullopt, false, ""},
      {"1.5 on 1366 x 768", 1.5, {911, 512}, false, 1.1, false, "taking 1.1, the largest that fits"},
      {"3 on 1366 x 768", 3, {455, 256}, false, 1.1, false, "taking 1.1, the largest that fits"},
      {"2 on 1920 x 1080", 2, {960, 540}, false, 1.55, false, "taking 1.55, the largest that fits"},
      {"2 on 800 x 600", 2, {400, 300}, false, 1.0, false, "as even 1 does; taking 1"},
      {"1 on 800 x 600: nothing to change", 1, {800, 600}, false, std::nullopt, false, ""},
      {"below 1", 0.5, {2732, 1536}, false, 1.0, false, "below 1"},
      {"1e9: too far to measure", 1e9, {0, 0}, false, 1.0, true, ""},
      {"the screen known only to 0.01", 4, {341, 191}, false, 1.0, true, ""},
      {"no finite factor", std::numeric_limits<double>::infinity(), {0, 0}, false, 1.0, true, ""},
      {"measured at 1 on 1366 x 768", 1, {1366, 768}, true, 1.1, false, "taking 1.1, the largest that fits"},
      {"measured at 1 on 800 x 600", 1, {800, 600}, true, std::nullopt, false, "as even 1 does; taking 1"},
      {"measured at 1 on 1000 x 700", 1, {1000, 700}, true, std::nullopt, false, "taking 1, the largest that fits"},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FitChoice choice = chooseFit({c.factor, c.available, kWindow}, {7, "QT_SCALE_FACTOR=7"}, c.measuring);
    EXPECT_EQ(choice.restartAt, c.at);
    EXPECT_EQ(choice.measure, c.measure);
    if (*c.says == '\0') {
      EXPECT_EQ(choice.note, "");
    } else {
      EXPECT_NE(choice.note.find(c.says), std::string::npos) << choice.note;
      EXPECT_NE(choice.note.find("scale factor 7 (QT_SCALE_FACTOR=7)"), std::string::npos) << choice.note;
      EXPECT_EQ(choice.note.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
