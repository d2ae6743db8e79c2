// What the analysis window may do with the main window's cylinder, and
// nothing more: read two fields, show a key on the cylinder for a frame, and
// write a key into the fields and decode with it there. The main window
// implements it with a private adapter; whatever it does to the fields or the
// disks runs on the main window's thread, as its own handlers do.
//
// Lifetime: the port lives as long as the main window. A user of the port is
// handed to MainWindow::adoptPortUser, and the main window's destructor
// destroys its port users before anything else, so a user may call the port
// until its own destructor has returned (the analysis window ends its showing
// there).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/disk_set.h"
#include "model/shift_code.h"

namespace zw {

class CylinderPort {
public:
  virtual ~CylinderPort() = default;

  // The set of disks on the cylinder; it lives as long as the port.
  virtual const DiskSet& diskSet() const = 0;

  // The text of Geheimnachricht, UTF-8, as it stands.
  virtual std::string secretMessage() const = 0;

  // The disk order the cylinder is drawn with, as the set writes it: the
  // field's, or the default order while the field holds no usable order.
  virtual std::string diskOrder() const = 0;

  // One frame of the cylinder drawn with `order` (a usable disk order of the
  // set) and `shiftCode`, with `line` (up to a letter a disk, letters the set
  // carries) standing in the reading row from column 0 on. A view only: the
  // fields and the disks stay as they are. Nothing happens while a handler of
  // the main window runs, and a handler that starts ends the showing.
  virtual void showKey(std::string_view order, ShiftCode shiftCode, std::string_view line) = 0;

  // The frames are drawn from the fields and the disks again: the picture is
  // the one from before the showing, pixel for pixel.
  virtual void endShowing() = 0;

  // Soon after the call returns, as a handler of the main window, once none
  // of its handlers runs (a run in progress is stopped as Abbruch stops it): writes `order` (unless it is
  // empty), `shiftCode` (as decoding takes it: negative) and `secretLine` into
  // their fields, each as one edit Ctrl+Z takes back, and runs "Nachricht
  // dekodieren", animated at the speed the window is set to.
  virtual void decode(const std::string& order, ShiftCode shiftCode, const std::string& secretLine) = 0;
};

}  // namespace zw
