// The main window: a thin adapter between the widgets and the layers below.
// It reads fields, hands them to the model, the view and the turning layer,
// writes results back, and shows the one error ordinary use can raise. No rule
// of the cylinder lives here. The turning layer sees it through a private
// zw::WindowPort; which errors put up a box is app/error_policy.h's call.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cylinder_port.h"
#include "app/error_policy.h"
#include "model/cylinder.h"
#include "turning/drive.h"
#include "turning/handler_queue.h"
#include "view/frame.h"

namespace Ui {
class MainWindow;
}
class QLineEdit;
class QPushButton;
class ErrorBox;

class MainWindow : public QWidget {
  Q_OBJECT

public:
  // The window works on `state`, which must outlive it; every animation
  // frame stays on the screen for `hold` at least. The cylinder carries the
  // disks of `disks` (which must outlive it too): its disk order field takes
  // their order as the set writes it, a message holds one letter a disk.
  explicit MainWindow(zw::State& state, std::chrono::nanoseconds hold = zw::kFrameHold, QWidget* parent = nullptr,
                      const zw::DiskSet& disks = zw::DiskSet::m94());
  ~MainWindow() override;

  // The cylinder as the analysis window sees it (app/cylinder_port.h).
  zw::CylinderPort& cylinder() const;

  // Where the controls lie on the screen (the bar below the picture): what
  // another window placed over this one must leave free.
  QRect controlsOnScreen() const;

  // Takes `user`, an object that works on the window through cylinder() (the
  // analysis window's opener), and destroys it first of all when the window
  // is destroyed, while the ports it uses still exist.
  void adoptPortUser(std::unique_ptr<QObject> user);

signals:
  // F9: the user asks for the analysis window. Opening it is left to the caller.
  void analysisRequested();
  // The window has closed, now that nothing held the close up.
  void closed();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  class Port;      // the window as the turning layer sees it
  class Cylinder;  // the window as the analysis window sees it

  // A key the analysis window shows on the cylinder in place of the fields'
  // and the disks'. A view only: its frames are composed from a state of its
  // own, so that when the showing ends the disks stand where they stood.
  struct ShownKey {
    std::string order;
    zw::ShiftCode shiftCode;
    zw::State disks;
  };
  void showKey(std::string_view order, zw::ShiftCode shiftCode, std::string_view line);
  void endShowing();
  struct DecodeRequest {
    std::string order;
    zw::ShiftCode shiftCode;
    std::string secretLine;
  };
  void decodeWhenIdle(const DecodeRequest& request);

  void onFirstShow();
  void requestClose();
  void showFrame();
  void newFrame();
  void composeFrame(const zw::CylinderSettings& settings, std::string_view drawnOrder);
  void processEvents(std::chrono::nanoseconds atLeast);
  void diskClicked(int x, int y);
  void pointerMoved(int x, int y);
  void systemPaint();

  QLineEdit* field(zw::Field field) const;
  QPushButton* runButton(zw::Mode mode) const;
  void showRunning(zw::Mode mode, bool running);

  // Every click handler goes through here: it runs nested in what runs now, or
  // waits its turn when the nesting is deep (zw::HandlerQueue). Once the
  // window is closing, nothing new starts. When the outermost handler has
  // returned, a close requested meanwhile is carried out.
  void handle(std::function<void()> handler);
  void handleRunButton(std::function<void()> handler);  // the four buttons that abort a run
  // The guard around every handler: an error ends the handler, and the error
  // policy says whether the box shows it.
  void guarded(const std::function<void()>& handler);
  void showError(const ErrorPolicy::Report& report);

  void writeReadout() const;  // the debug read-out; nothing in a release build

  std::unique_ptr<Ui::MainWindow> ui_;
  zw::State& state_;
  const zw::DiskSet& set_;
  std::unique_ptr<Port> port_;
  std::unique_ptr<Cylinder> cylinder_;
  zw::Drive drive_;
  zw::Tiles tiles_;
  zw::FrameCache cache_;
  QImage texture_;                       // the wood of the disks
  QImage frame_;                         // the frame on the screen
  std::array<QString, 2> restCaptions_;  // the run buttons' captions from the layout, by zw::Mode
  zw::FrameLabels labels_;               // the picture's words, in the window's language
  zw::HandlerQueue handlerQueue_;
  ErrorPolicy errors_;
  bool closeRequested_ = false;
  bool shown_ = false;
  ErrorBox* openErrorBox_ = nullptr;
  std::optional<ShownKey> shownKey_;                 // while the analysis window shows a key; never without it
  std::vector<std::unique_ptr<QObject>> portUsers_;  // destroyed before everything they use
};
