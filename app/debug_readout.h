// The debug read-out: when the environment variable ZIDIRIRAZ_STATE names a
// file, the window's state is written there as one line whenever a handler
// returns, so that a stress test driving the real program from outside can
// check it. Debug builds only; in a release build the call is empty.
#pragma once

#include "model/cylinder.h"

class QString;
class QWidget;

// `depth`: the handlers running; `window`: the main window, whose run buttons'
// captions and every label's and button's text go into the line.
// The analysis window's line goes to the same name with ".analysis" appended.
#ifndef NDEBUG
void writeDebugReadout(const zw::State& state, int disks, int depth, const QWidget& window);
void writeAnalysisReadout(const QString& line);
#else
inline void writeDebugReadout(const zw::State&, int, int, const QWidget&) {}
inline void writeAnalysisReadout(const QString&) {}
#endif
