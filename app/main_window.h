// The main window: a thin adapter between the widgets and the layers below.
// It reads fields, hands them to the model, the view and the turning layer,
// writes results back, and shows the one error ordinary use can raise. No rule
// of the cylinder lives here.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "model/cylinder.h"
#include "turning/drive.h"
#include "turning/handler_queue.h"
#include "turning/window_port.h"
#include "view/frame.h"

namespace Ui {
class MainWindow;
}
class QLineEdit;
class QPushButton;
class SpeedBox;
class ErrorBox;
class Canvas;

inline const QString kTitle = QStringLiteral("Zidiriraz-Walze");

// The program's icon, an orange star polyhedron, in every size we ship.
QIcon zidirirazIcon();

class MainWindow : public QWidget, public zw::WindowPort {
  Q_OBJECT

public:
  // The window works on `state`, which must outlive it; every animation
  // frame stays on the screen for `hold` at least.
  explicit MainWindow(zw::State& state, std::chrono::nanoseconds hold = zw::kFrameHold, QWidget* parent = nullptr);
  ~MainWindow() override;

  // zw::WindowPort
  void showFrame() override;
  void processEvents(std::chrono::nanoseconds atLeast) override;
  bool closing() const override { return closeRequested_; }
  int speed() const override;
  std::string text(zw::Field field) const override;
  void setText(zw::Field field, const std::string& text) override;
  void setCaption(zw::Mode mode, const std::string& text) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void onFirstShow();
  void newFrame();
  void composeFrame(QImage& frame);
  void diskClicked(int x, int y);
  void pointerMoved(int x, int y);
  void systemPaint();

  QLineEdit* field(zw::Field field) const;
  QPushButton* runButton(zw::Mode mode) const;

  // Every click handler goes through here: it runs nested in what runs now, or
  // waits its turn when the nesting is deep (zw::HandlerQueue). Once the
  // window is closing, nothing new starts. When the outermost handler has
  // returned, a close requested meanwhile is carried out.
  void handle(std::function<void()> handler);
  // The guard around every handler: the conversion error ends the handler and
  // is shown in the error box.
  void guarded(const std::function<void()>& handler);
  void showError(const QString& messageFormat, const std::optional<QString>& userText);

  void writeReadout() const;  // the debug read-out; nothing in a release build

  std::unique_ptr<Ui::MainWindow> ui_;
  zw::State& state_;
  zw::Drive drive_;
  zw::Tiles tiles_;
  zw::FrameCache cache_;
  QImage texture_;     // the wood of the disks
  QImage frame_;       // the frame on the screen
  QImage spareFrame_;  // the frame being composed; swapped in when it completes
  zw::HandlerQueue handlerQueue_;
  bool closeRequested_ = false;
  bool shown_ = false;
  ErrorBox* openErrorBox_ = nullptr;
  QString silencedErrorText_;               // a shift code already reported; system paints stay quiet about it
  std::optional<QString> reportedInChain_;  // reported since the outermost running handler began
};
