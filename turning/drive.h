// The turning layer: the animated step of one disk, the disk click, the
// encoding and decoding runs, the whole-cylinder turns and the disk order
// buttons, with the ready flag that aborts a run. Reading widgets, drawing and
// showing errors are left to the window behind WindowPort.
#pragma once

#include <chrono>

#include "model/cylinder.h"
#include "turning/window_port.h"

namespace zw {

// Upwards: the letter one row below the reading row comes into it (position + 1).
enum class Direction { up, down };

// How long every animation frame stays on the screen at least.
inline constexpr std::chrono::nanoseconds kFrameHold{16'666'667};  // 1/60 s

class Drive {
public:
  // The cylinder carries the disks of `set`, which must outlive the drive.
  Drive(WindowPort& window, State& state, std::chrono::nanoseconds hold = kFrameHold,
        const DiskSet& set = DiskSet::m94());

  // A press of any mouse button at (x, y) in a paint box of width x height:
  // above the axle turns the disk under it up, below it down (turnDisk).
  void diskClicked(int x, int y, int width, int height);

  // Turns disk column k (0..N-1) by one letter as a click on it does, at the
  // speed field's speed, 4 at least; the keys on the cylinder come here too.
  void turnDisk(int k, Direction direction);

  // True when the pointer at x lies over one of `disks` disks: the hand, else the default pointer.
  static bool pointerOverDisk(int x, int width, int disks = kDisks);

  // "Nachricht kodieren" or "Nachricht dekodieren": the run of `mode`;
  // while a run goes on, any run or whole-cylinder button only asks it to
  // stop after its current step (abortRun).
  void run(Mode mode);

  // "Walze vorwärts" (up) or "Walze rückwärts" (down); the abort while a run goes on.
  void turnCylinder(Direction direction);

  // A press of a run or whole-cylinder button: while a run goes on it is the
  // run's abort, to be taken at once, ahead of any click waiting its turn, and
  // this returns true; a second one while the run ends does nothing more.
  // Once the run is aborted, every click step nested in it takes its letter
  // after the frame it shows, the run's own step finishes its letter as
  // before, and the run ends; clicks still waiting wait until then
  // (aborting), and then turn their disks in their order.
  bool abortRun();

  // True from an abort until its run has ended: the time handlers that wait
  // their turn are held back, so that the run ends first.
  bool aborting() const { return runGoing_ && state_.ready; }

  void shuffle();  // "Vertauschen": shuffle the disk order
  void apply();    // "Übernehmen": apply the disk order

private:
  int speed() const;

  // The disk order field, repaired to the set's default order when it is no
  // usable order of the set: the two disk order buttons work on a usable order.
  DiskOrder readDiskOrder();

  // Who asked for a step: a click's step gives way to an abort of the run it
  // nests in; a run's own step finishes its letter.
  enum class Stepper { click, run };

  // Turns column k (0..N-1) by one letter in v animation steps; v <= 0 turns it
  // with the frame at rest only. Throws what a frame throws, with the column's
  // offset back at 0 and its position as it stood before the failing frame.
  void stepDisk(int k, Direction direction, int v, Stepper stepper);

  // Brings entryRow and exitRow up to date with the fields as they stand, as
  // a frame would, without drawing one.
  void readRows();

  WindowPort& window_;
  State& state_;
  std::chrono::nanoseconds hold_;
  const DiskSet& set_;
  bool runGoing_ = false;  // a run goes on, or is ending after an abort
};

}  // namespace zw
