// The scale factor the window is drawn at. Qt reads QT_SCALE_FACTOR once,
// when the application starts, and believes any number: below 1 its widgets
// paint every control in the wrong place, at 0 or 10^9 it shows no window at
// all, at -1 a black one of 65376 x 65376. So before the application starts,
// the factor is settled by one rule: from 1 up to the largest factor at which
// the window fits the screen's available area; what is asked outside that
// range is brought to its nearer end, and what is no finite number counts
// as 1. Every change is said in one line on standard error.
#pragma once

#include <optional>
#include <string>

// What becomes of an asked factor: the factor to start with and the line that
// says why, both empty when the asked one stands.
struct ScaleChoice {
  std::optional<double> factor;
  std::string note;
};

// `asked` is QT_SCALE_FACTOR's text; `fitting` the largest factor at which the
// window fits the screen, when it is known (it is needed only above 1).
ScaleChoice chooseScale(const std::string& asked, std::optional<double> fitting);

// True when chooseScale needs `fitting` for this text: a finite number above 1.
bool scaleNeedsScreen(const std::string& asked);

// Settles QT_SCALE_FACTOR by the rule above, before QApplication; a factor
// above 1 is measured against the screen by a short-lived application of its
// own, made from a copy of the arguments.
void settleScaleFactor(int argc, char** argv);
