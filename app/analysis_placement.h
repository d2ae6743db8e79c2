// Where the analysis window opens, given the screen and the main window:
// beside the main window where the screen has room for both, moving the main
// window along as little as needed; else where it covers none of the main
// window's controls, below them or over the picture only. Geometry alone, in
// frame coordinates (the windows with their title bars); reading them from the
// windows and moving the windows is app/analysis_opener.cpp's.
#pragma once

#include <QRect>
#include <QSize>

struct AnalysisPlacement {
  QRect main;      // the main window's frame, moved or as it was
  QRect analysis;  // the analysis window's frame
};

// `available`: the screen's available area; `main`: the main window's frame;
// `controls`: where its controls lie (the bar below the picture); `wanted` and
// `least`: the analysis window's frame at the size it asks for and at its
// smallest. Both windows end within `available` where they fit in it; the main
// window is moved only sideways, and only to make room beside it.
AnalysisPlacement placeAnalysisWindow(const QRect& available, const QRect& main, const QRect& controls,
                                      const QSize& wanted, const QSize& least);
