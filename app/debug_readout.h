// The debug read-out: when the environment variable ZIDIRIRAZ_STATE names a
// file, the window's state is written there as one line whenever a handler
// returns, so that a stress test driving the real program from outside can
// check it. Debug builds only; in a release build the call is empty.
#pragma once

#include "model/cylinder.h"

class QPushButton;

// `depth`: the handlers running; `encodeButton`, `decodeButton`: the two run buttons,
// whose captions go into the line.
#ifndef NDEBUG
void writeDebugReadout(const zw::State& state, int depth, const QPushButton& encodeButton,
                       const QPushButton& decodeButton);
#else
inline void writeDebugReadout(const zw::State&, int, const QPushButton&, const QPushButton&) {}
#endif
