// The turning layer: the animated step of one disk, the disk click, the
// encoding and decoding runs, the whole-cylinder turns and the disk order
// buttons, with the ready flag that aborts a run. Reading widgets, drawing and
// showing errors are left to the window behind Fenster.
#pragma once

#include <chrono>

#include "model/walze.h"
#include "turning/fenster.h"

namespace zw {

// Upwards: the letter one row below the reading row comes into it (position + 1).
enum class Richtung { aufwaerts, abwaerts };

// How long every animation frame stays on the screen at least.
inline constexpr std::chrono::nanoseconds kHalteDauer{16'666'667};  // 1/60 s

class Drehwerk {
public:
  Drehwerk(Fenster& fenster, Zustand& zustand, std::chrono::nanoseconds halten = kHalteDauer);

  // Turns column k (0..24) by one letter in v animation steps; v <= 0 turns it
  // with the frame at rest only. Throws what a frame throws, with the column's
  // offset back at 0 and its position as it stood before the failing frame.
  void drehschritt(int k, Richtung richtung, int v);

  // A press of any mouse button at (x, y) in a paint box of breite x hoehe.
  void scheibeAngeklickt(int x, int y, int breite, int hoehe);

  // True when the pointer at x lies over a disk: the hand, else the default pointer.
  static bool zeigerUeberScheibe(int x, int breite);

  // "Nachricht kodieren" or "Nachricht dekodieren": the run of `betrieb`;
  // while a run goes on, any run or whole-cylinder button only asks it to
  // stop after its current step.
  void lauf(Betrieb betrieb);

  // "Walze vorwärts" (aufwaerts) or "Walze rückwärts" (abwaerts).
  void walzeDrehen(Richtung richtung);

  void mischen();      // "Vertauschen": shuffle the disk order
  void uebernehmen();  // "Übernehmen": apply the disk order

  // The disk order field, repaired to the default order when it is not 25
  // disk letters; every frame, shuffle and apply reads it through here.
  std::string reihenfolgeLesen();

private:
  Fenster& fenster_;
  Zustand& zustand_;
  std::chrono::nanoseconds halten_;
};

}  // namespace zw
