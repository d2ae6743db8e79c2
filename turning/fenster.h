// What the turning layer needs of the window, and nothing more. The real window
// implements it with widgets; tests implement it with a fake that counts frames.
#pragma once

#include <chrono>
#include <string>

#include "model/walze.h"

namespace zw {

// The text fields the turning layer reads and writes.
enum class Feld { verschiebungskode, klartext, geheimtext, reihenfolge };

class Fenster {
public:
  virtual ~Fenster() = default;

  // Compose a frame from the fields and the state and put it on the screen
  // before returning; rebuilds eingang/ausgang. Throws KonvertierungsFehler
  // when the shift code is not a whole number.
  virtual void bildZeigen() = 0;

  // Deliver every pending message, which may run any handler of the window
  // nested in the caller, and keep doing so until at least `mindestens` has
  // passed. Returns at once when `mindestens` is zero and the queue is empty,
  // and without waiting out `mindestens` once the window is closing.
  virtual void nachrichtenVerarbeiten(std::chrono::nanoseconds mindestens) = 0;

  // True once the user has asked to close the window: every step and run
  // then ends after the frame it shows, so that the window can close at once.
  virtual bool schliesst() const = 0;

  // The speed field's value: its text as a whole number, 0 when it is none.
  virtual int geschwindigkeit() const = 0;

  virtual std::string text(Feld feld) const = 0;  // UTF-8
  virtual void setzeText(Feld feld, const std::string& text) = 0;
  // The caption of the button that starts a run of `betrieb`.
  virtual void setzeBeschriftung(Betrieb betrieb, const std::string& text) = 0;
};

}  // namespace zw
