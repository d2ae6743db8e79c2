#include "app/analysis_opener.h"

#include <QCoreApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <memory>

#include "app/analysis_placement.h"
#include "app/analysis_window.h"
#include "app/main_window.h"

namespace {

// Owned by the main window, which destroys it before its ports: the analysis
// window, made on first request.
class AnalysisOpener : public QObject {
public:
  explicit AnalysisOpener(MainWindow& main) : main_(main) {
    setObjectName(QStringLiteral("analysisOpener"));
    connect(&main, &MainWindow::analysisRequested, this, &AnalysisOpener::open);
    connect(&main, &MainWindow::closed, this, [this] {
      if (window_) window_->close();
    });
  }

  void open() {
    if (!window_) {
      window_ = std::make_unique<AnalysisWindow>(main_.cylinder());
      place();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
  }

private:
  // As app/analysis_placement.h says, in the main window's screen. Before it
  // is first shown the analysis window's frame is not known: it is taken to
  // be as wide around the window as the main window's.
  void place() {
    const QScreen* screen = main_.screen();
    if (screen == nullptr) return;
    const QRect mainFrame = main_.frameGeometry();
    const QRect inner = main_.geometry();
    const QMargins frame(inner.left() - mainFrame.left(), inner.top() - mainFrame.top(),
                         mainFrame.right() - inner.right(), mainFrame.bottom() - inner.bottom());
    const QSize border(frame.left() + frame.right(), frame.top() + frame.bottom());
    const AnalysisPlacement placed =
        placeAnalysisWindow(screen->availableGeometry(), mainFrame, main_.controlsOnScreen(), window_->size() + border,
                            window_->minimumSizeHint() + border);
    if (placed.main != mainFrame) main_.move(placed.main.topLeft());
    window_->resize(placed.analysis.size() - border);
    window_->move(placed.analysis.topLeft());
  }

  MainWindow& main_;
  std::unique_ptr<AnalysisWindow> window_;
};

}  // namespace

void attachAnalysisWindow(MainWindow& main, bool openNow) {
  auto opener = std::make_unique<AnalysisOpener>(main);
  AnalysisOpener& adopted = *opener;
  main.adoptPortUser(std::move(opener));
  if (openNow) adopted.open();
}
