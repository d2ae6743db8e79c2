// Sections: the step arithmetic; the animated step; the disk click and the
// pointer; runs; whole-cylinder turns; the disk order field and its buttons.
#include "turning/drive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/constants.h"
#include "model/geometry.h"
#include "model/integer.h"
#include "turning/scope_guard.h"
#include "turning/step_arithmetic.h"

namespace zw {

namespace {

// --- The step arithmetic ------------------------------------------------------
// One row spans pi/14. The bound, the step width and every next offset are
// rounded to a 64-bit significand (turning/step_arithmetic.h); the offset itself
// is kept as a double, and the loop compares that double with the bound exactly.
// Doing it all in double gives speed 7 one frame too many.

// The offsets of a step only move away from 0, in the step's direction, so the
// next one is the sum of two magnitudes.
double signedNextOffset(double diskOffset, Extended step, Direction direction) {
  const double magnitude = nextOffset(std::abs(diskOffset), step);
  return direction == Direction::up ? -magnitude : magnitude;
}

bool within(double diskOffset, Direction direction) {
  return notAbove(direction == Direction::up ? -diskOffset : diskOffset, kStepBound);
}

}  // namespace

Drive::Drive(WindowPort& window, State& state, std::chrono::nanoseconds hold, const DiskSet& set)
    : window_(window), state_(state), hold_(hold), set_(set) {}

// --- The animated step --------------------------------------------------------

void Drive::stepDisk(int k, Direction direction, int v, Stepper stepper) {
  const auto column = static_cast<std::size_t>(k);
  double& diskOffset = state_.turnOffsets[column];
  // A frame that fails must not leave the disk drawn half-turned for good.
  const ScopeGuard atRest([&diskOffset] { diskOffset = 0.0; });
  if (v >= 1) {
    const Extended step = divided(kStepBound, v);
    double offset = 0.0;
    for (;;) {
      diskOffset = offset;
      const double next = signedNextOffset(offset, step, direction);
      window_.showFrame();
      // Any handler of the window may run here, nested, to its end (README:
      // "Why handlers nest"): further steps (of this disk too, which leave its
      // offset at 0), runs, aborts, shuffles and whole-cylinder turns.
      // Positions, the disk order, the shift code, ready and other columns'
      // offsets may all have changed when this returns; this step only goes
      // on from its own offset.
      window_.processEvents(hold_);
      // Closing cuts the animation short, however slow the speed is: the disk
      // takes its letter at once, as if the last frame had been shown. So
      // does an abort for the clicks nested in the run: the run must not wait
      // for a tower of their animations to end.
      const bool cutShort = window_.closing() || (stepper == Stepper::click && aborting());
      if (!within(next, direction) || cutShort) break;
      offset = next;
    }
  }
  diskOffset = 0.0;
  std::int32_t& position = state_.positions[column];
  const auto letters = static_cast<std::int32_t>(set_.letters().size());
  position = direction == Direction::up ? (position + 1) % letters : (position - 1 + letters) % letters;
  window_.showFrame();
}

// --- The disk click and the pointer ------------------------------------------

// The speed field holds what is typed until it loses the focus; a step or run
// takes it as the field will, within 0..10. A typed 2147483647 would otherwise
// take a year a letter, and every click would wait behind it.
int Drive::speed() const { return std::clamp(window_.speed(), kMinSpeed, kMaxSpeed); }

void Drive::diskClicked(int x, int y, int width, int height) {
  const Geometry g = Geometry::forSize(width, height, set_.disks());
  const auto column = g.columnAt(x);
  if (!column) return;
  turnDisk(*column, y <= g.axle ? Direction::up : Direction::down);
}

void Drive::turnDisk(int k, Direction direction) {
  if (k < 0 || k >= set_.disks()) return;
  stepDisk(k, direction, std::max(speed(), kClickMinSpeed), Stepper::click);
}

bool Drive::pointerOverDisk(int x, int width, int disks) {
  return Geometry::forSize(width, 0, disks).columnAt(x).has_value();
}

// --- Runs ---------------------------------------------------------------------

bool Drive::abortRun() {
  if (state_.ready && !runGoing_) return false;
  state_.ready = true;  // the running run stops after its step
  return true;
}

void Drive::readRows() {
  const std::string diskOrder = window_.text(Field::diskOrder);
  const CylinderSettings settings = cylinderSettings(set_, diskOrder, window_.text(Field::shiftCode));
  state_.buildReadingRows(settings.columns, settings.shift);
}

void Drive::run(Mode mode) {
  if (abortRun()) return;
  const bool encode = mode == Mode::encode;
  const Field inputField = encode ? Field::plainMessage : Field::secretMessage;
  const Field outputField = encode ? Field::secretMessage : Field::plainMessage;

  const int v = speed();
  // A shift code that is no number ends the run here, before anything changed.
  const std::int32_t code = integer(window_.text(Field::shiftCode));
  // Written back only when its sign is wrong, so a code that is right stays as
  // typed (" 3", "$1D"). -2147483648 comes back as itself and still reads.
  if (flipsShiftCode(code, mode)) window_.setText(Field::shiftCode, std::to_string(runShiftCode(code, mode)));

  window_.showRunning(mode, true);
  runGoing_ = true;
  // However the run ends, by a failing frame too (the shift code stopped being
  // a number), the positions reached stay, but the window must not be left
  // waiting for an abort.
  const ScopeGuard end([this, mode] {
    window_.showRunning(mode, false);
    state_.ready = true;
    runGoing_ = false;
  });
  const std::string message = runMessage(window_.text(inputField), set_);
  if (!message.empty()) {
    window_.setText(inputField, message);
    state_.ready = false;
    // The rows of the last frame drawn may be stale: a disk order typed since
    // then shows only in the next frame. Compared with them, a column whose
    // old letter matched would be skipped, and the message would not stand
    // when the run ends.
    readRows();
    bool aborted = false;
    for (std::size_t j = 0; j < message.size() && !aborted; ++j) {
      // entryRow is read afresh after every step: nested clicks and shuffles count.
      while (!aborted && (j >= state_.entryRow.size() || state_.entryRow[j] != message[j])) {
        stepDisk(static_cast<int>(j), Direction::up, v, Stepper::run);
        // A close request ends the run as an abort would.
        aborted = state_.ready || window_.closing();
      }
    }
  }
  window_.showFrame();
  // A run that stopped short (an abort, a close) leaves the output as it was:
  // letters read off disks that never reached the message are no secret and
  // no plain text.
  if (state_.entryRow.compare(0, message.size(), message) == 0) {
    window_.setText(outputField, state_.exitRow.substr(0, message.size()));
  }
}

// --- Whole-cylinder turns -------------------------------------------------------

void Drive::turnCylinder(Direction direction) {
  if (abortRun()) return;  // the cylinder stays
  state_.ready = false;
  const ScopeGuard end([this] { state_.ready = true; });
  const int step = direction == Direction::up ? 1 : -1;
  const auto letters = static_cast<std::int32_t>(set_.letters().size());
  for (std::int32_t& position : state_.positions) {
    position = (position + step + letters) % letters;
  }
  window_.showFrame();
}

// --- The disk order field and its buttons ------------------------------------

DiskOrder Drive::readDiskOrder() {
  if (auto order = usableOrder(set_, window_.text(Field::diskOrder))) return std::move(*order);
  window_.setText(Field::diskOrder, defaultOrderText(set_));
  return *usableOrder(set_, defaultOrderText(set_));
}

void Drive::shuffle() {
  DiskOrder order = readDiskOrder();
  shuffleOrder(order, state_.random);
  window_.setText(Field::diskOrder, set_.orderText(order));
  window_.showFrame();
}

void Drive::apply() {
  readDiskOrder();
  window_.showFrame();
}

}  // namespace zw
