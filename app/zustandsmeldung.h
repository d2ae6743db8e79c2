// The debug read-out: when the environment variable ZIDIRIRAZ_ZUSTAND names a
// file, the window's state is written there as one line whenever a handler
// returns, so that a stress test driving the real program from outside can
// check it. Debug builds only; in a release build the call is empty.
#pragma once

#include "model/walze.h"

class QPushButton;

// `tiefe`: the handlers running; `kodieren`, `dekodieren`: the two run buttons,
// whose captions go into the line.
#ifndef NDEBUG
void zustandMelden(const zw::Zustand& zustand, int tiefe, const QPushButton& kodieren, const QPushButton& dekodieren);
#else
inline void zustandMelden(const zw::Zustand&, int, const QPushButton&, const QPushButton&) {}
#endif
