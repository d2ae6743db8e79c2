// Opening the analysis window: made on the main window's first request (F9),
// placed beside it, brought back on every later one, and closed with it. What
// the analysis window does is app/analysis_window.h's.
#pragma once

#include <QString>

class MainWindow;

// Opens the analysis window beside `main` whenever it asks for it (F9), and at
// once when `openNow`; the analysis window closes with the main window. The
// analysis window is owned by an object that `main` adopts as a port user
// (app/cylinder_port.h), so it is destroyed before the main window's ports.
void attachAnalysisWindow(MainWindow& main, bool openNow);
