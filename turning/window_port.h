// What the turning layer needs of the window, and nothing more. The real window
// implements it with widgets; tests implement it with a fake that counts frames.
#pragma once

#include <chrono>
#include <string>

#include "model/cylinder.h"

namespace zw {

// The text fields the turning layer reads and writes.
enum class Field { shiftCode, plainMessage, secretMessage, diskOrder };

class WindowPort {
public:
  virtual ~WindowPort() = default;

  // Compose a frame from the state and the fields, read by frameSettings
  // (model/cylinder.h), and put it on the screen before returning; rebuilds
  // entryRow/exitRow. Throws ConversionError when the shift code is not a
  // whole number.
  virtual void showFrame() = 0;

  // Deliver every pending message, which may run any handler of the window
  // nested in the caller, and keep doing so until at least `atLeast` has
  // passed. Returns at once when `atLeast` is zero and the queue is empty,
  // and without waiting out `atLeast` once the window is closing.
  virtual void processEvents(std::chrono::nanoseconds atLeast) = 0;

  // True once the user has asked to close the window: every step and run
  // then ends after the frame it shows, so that the window can close at once.
  virtual bool closing() const = 0;

  // The speed field's value: its text as a whole number, 0 when it is none,
  // -2147483648 or 2147483647 when it lies beyond 32 bits.
  virtual int speed() const = 0;

  virtual std::string text(Field field) const = 0;  // UTF-8
  virtual void setText(Field field, const std::string& text) = 0;

  // A run of `mode` has begun (true) or ended (false). While it goes on, its
  // button is the abort, and its caption says so.
  virtual void showRunning(Mode mode, bool running) = 0;
};

}  // namespace zw
