// Where the window first appears on its screen. Placing it is left to main.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Centred in the screen's available area, along each axis on which the window
// fits. Along an axis on which it is larger than the area it starts at the
// area's near edge instead: centred, its title bar and close box would lie
// off the screen (at 200 % on a 1280 x 1024 screen, for one), out of the
// user's reach. `windowSize` is the window's size with its frame where known.
QPoint startPosition(const QRect& available, const QSize& windowSize);
