// Working the cylinder by keyboard: F6 takes the keyboard from the fields to
// the picture and back, as desktop programs cycle their panes; there Left and
// Right choose a disk and Up and Down turn it, as a click above or below the
// axle does. The turning itself is the drive's (the canvas asks for it with
// Canvas::turnRequested); here is only which key does what, and the mark that
// shows the chosen disk while the keyboard is on the picture.
#pragma once

#include <QColor>
#include <optional>

#include "model/geometry.h"
#include "turning/drive.h"

class QPainter;
class QWidget;
class Canvas;

// What a key pressed on the cylinder does, the disk `chosen` being chosen:
// the disk chosen afterwards, and the turn of that disk, if any. `handled` is
// false for a key the cylinder leaves to the window. The cylinder has `disks` columns.
struct CylinderKey {
  bool handled = false;
  int chosen = 0;
  std::optional<zw::Direction> turn;
};
CylinderKey cylinderKey(int key, int chosen, int disks = zw::kDisks);

// Draws over a frame of a paint box with geometry `g` the mark of disk column
// `chosen`: a frame round the column and a pointer above and below it, in the
// margins the cylinder leaves.
void drawChosenDisk(QPainter& painter, const zw::Geometry& g, int chosen, const QColor& colour);

// F6 and Shift+F6 in `window` move the keyboard to `canvas`, and from it back
// to the control that had it before (the first of the Tab order if that one
// is gone). The Tab order stays as the layout has it: the picture is not in it.
void installPaneKeys(QWidget* window, Canvas* canvas);
