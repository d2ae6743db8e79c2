// The analysis window, Kryptoanalyse: the codebreaker's side of the cylinder,
// in two tabs, Brechen (app/break_tab.h) and Lesen (app/read_tab.h). The
// window holds them, gives Ctrl+Return and Escape to the break wherever the
// focus is, and ends the break and its showing on the cylinder when it closes.
// Opening it beside the main window is app/analysis_opener.h's.
#pragma once

#include <QWidget>

#include "app/cylinder_port.h"

class BreakTab;
class ReadTab;
class QTabWidget;

class AnalysisWindow : public QWidget {
  Q_OBJECT

public:
  explicit AnalysisWindow(zw::CylinderPort& cylinder, QWidget* parent = nullptr);

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void writeReadout() const;  // the debug read-out; nothing in a release build

  zw::CylinderPort& cylinder_;
  QTabWidget* tabs_ = nullptr;
  BreakTab* breakTab_ = nullptr;
  ReadTab* readTab_ = nullptr;
};

// The analysis window's width at start, in pixels; its height is the main window's.
inline constexpr int kAnalysisWindowWidth = 640;
