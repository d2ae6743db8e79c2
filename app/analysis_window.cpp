#include "app/analysis_window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/analysis_parts.h"
#include "app/break_tab.h"
#include "app/debug_readout.h"
#include "app/read_tab.h"
#include "app/startup.h"
#include "view/fonts.h"

AnalysisWindow::AnalysisWindow(zw::CylinderPort& cylinder, QWidget* parent) : QWidget(parent), cylinder_(cylinder) {
  registerResources();
  setObjectName(QStringLiteral("analysisWindow"));
  setWindowTitle(tr("Kryptoanalyse – %1").arg(kTitle));
  setFont(zw::font(kControlFontPixels));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window's close ends the program

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  breakTab_ = new BreakTab(cylinder, tabs_);
  readTab_ = new ReadTab(cylinder, tabs_);
  tabs_->addTab(breakTab_, tr("Brechen"));
  tabs_->addTab(readTab_, tr("Lesen"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);

  // Ctrl+Return starts wherever the focus is in the window, the cipher text too.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
      tabs_->setCurrentIndex(0);
      breakTab_->startBreak();
    });
  }
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, breakTab_, &BreakTab::stopBreak);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) readTab_->rankRows();
  });
  connect(breakTab_, &BreakTab::changed, this, &AnalysisWindow::writeReadout);
  connect(readTab_, &ReadTab::changed, this, &AnalysisWindow::writeReadout);
  resize(kAnalysisWindowWidth, 671);
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (tabs_->currentIndex() == 0) breakTab_->focusCipherText();
  writeReadout();
}

// Closing never waits for the search: it is asked to end, and its thread is
// joined once it has (at the latest when the window is destroyed).
void AnalysisWindow::closeEvent(QCloseEvent* event) {
  breakTab_->stopBreak();
  cylinder_.endShowing();
  event->accept();
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  writeReadout();
}

void AnalysisWindow::writeReadout() const {
  const QStringList items =
      QStringList{QStringLiteral("visible=%1").arg(isVisible() ? 1 : 0)} + breakTab_->readout() + readTab_->readout();
  writeAnalysisReadout(items.join(' '));
}
