// The scale factor the window is drawn at. Qt takes it from several places
// (QT_SCALE_FACTOR times the screen's own factor, which comes from
// QT_SCREEN_SCALE_FACTORS or the screen's resolution, rounded as
// QT_SCALE_FACTOR_ROUNDING_POLICY says), reads them once, when the application
// starts, and believes any number: below 1 its widgets paint every control in
// the wrong place, at 0 or 10^9 it shows no window at all, at -1 a black one
// of 65376 x 65376. So the factor the window gets follows one rule: from 1 up
// to the largest factor at which the window, with room for a title bar, fits
// its screen's available area, rounded down to two decimals; what lies outside
// is brought to the nearer end, and every change is said in one line on
// standard error.
//
// Values no screen is needed to judge are settled before the application
// starts (settleScaleVariables). The rest is measured on the application the
// window runs in, once it stands and before the window shows
// (fitScaleFactor): where the factor must change, the program starts itself
// anew with the factor set, since Qt takes no other once it has started. A
// factor that fits, the usual case, costs nothing more.
#pragma once

#include <QSize>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// What becomes of a variable's text: the text to set and the line that says
// why, both empty when the text stands.
struct VariableChoice {
  std::optional<std::string> text;
  std::string note;
};

// QT_SCALE_FACTOR's text: what is no finite number, and 0 and below, are 1.
// A factor between 0 and 1 stands here; the screen's factor may still lift
// the product to 1 or above.
VariableChoice settleGlobalFactor(const std::string& text);

// QT_SCREEN_SCALE_FACTORS's text, "1.5;2" or "name=1.5;other=2": a factor
// that is no finite number is 1. Qt passes over the ones that are no number
// at all or not above 0.
VariableChoice settleScreenFactors(const std::string& text);

// The window on its screen, measured in logical pixels at the screen's factor.
struct ScreenFit {
  double factor;    // the screen's device pixel ratio
  QSize available;  // the screen's available area
  QSize window;     // the window with room for a title bar
};

// How a start goes on. `restartAt`: the factor to start anew at, or none to
// go on with the one there is. `measure`: the new start is at 1 only to
// measure the screen, which a factor too far from 1 hides, and chooses again.
struct FitChoice {
  std::optional<double> restartAt;
  bool measure = false;
  std::string note;  // the line to say now, if any
};

// The factor the notes speak of: the one first asked, and where it came from.
struct AskedFactor {
  double factor;
  std::string subject;
};

// The rule for a start at `fit`. `measuring` is true in a start made to
// measure, which chooses with the screen's pixels known exactly and never
// measures again.
FitChoice chooseFit(const ScreenFit& fit, const AskedFactor& asked, bool measuring);

// Before QApplication: settles QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS by
// the two rules above.
void settleScaleVariables();

// Once QApplication and `window` stand, before the window shows: fits the
// factor by the rule, starting the program anew with `arguments` (the command
// line as main got it) where the factor must change. Returns only when the
// factor stands; when the program cannot start itself anew it says so and
// ends with status 2.
void fitScaleFactor(const QWidget& window, const std::vector<std::string>& arguments);
