#include "app/analysis_opener.h"

#include <QObject>
#include <QScreen>
#include <algorithm>
#include <memory>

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
  // Beside the main window where the screen has room, to its right first;
  // else at the screen's right edge, over it.
  void place() {
    const QScreen* screen = main_.screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QRect beside = main_.frameGeometry();
    const QSize size = window_->size().boundedTo(available.size());
    window_->resize(size);
    const int top =
        std::clamp(beside.top(), available.top(), std::max(available.top(), available.bottom() - size.height()));
    int left = available.right() + 1 - size.width();
    if (beside.right() + 1 + size.width() <= available.right() + 1) {
      left = beside.right() + 1;
    } else if (beside.left() - size.width() >= available.left()) {
      left = beside.left() - size.width();
    }
    window_->move(left, top);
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
