// One whole session of the real window, from start to close, meant to run under
// valgrind memcheck: encode and decode, shuffle and apply, whole-cylinder turns,
// disk clicks above and below the axis, animated steps, an error box, close.
// Every stage checks its result, so the session fails on a wrong answer as well
// as on a memory error; the window and the application are destroyed before
// main returns, so whatever is still allocated at exit was leaked.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "model/cylinder.h"
#include "tests/controls.h"
#include "tests/layout.h"

namespace {

namespace layout = zw::layout;

int failures = 0;

void check(bool ok, const char* what, const std::string& seen = {}) {
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "session: FAILED %s%s%s\n", what, seen.empty() ? "" : ", saw ", seen.c_str());
}

void same(const QString& actual, const char* expected, const char* what) {
  check(actual == QLatin1String(expected), what, actual.toStdString());
}

void click(QWidget* w, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
}

// Stands in for typing into the speed field, without moving the focus.
void speed(const Controls& ui, const char* text) { ui.speed->findChild<QLineEdit*>()->setText(text); }

std::string positionsText(const zw::State& z) {
  std::string s;
  for (const auto p : z.positions) s += std::to_string(p) + ' ';
  return s;
}

// Encode and decode at speed 0 with the start state, then back at speed 2
// under a shuffled order, which must give the plain message again.
void encode(const zw::State& state, const Controls& ui) {
  click(ui.encode);
  same(ui.secretMessage->text(), "QELMVAJAZB", "encoding MATHEMATIK");
  same(ui.encode->text(), "Nachricht kodieren", "caption after encoding");
  click(ui.decode);
  same(ui.plainMessage->text(), "MATHEMATIK", "decoding QELMVAJAZB");
  same(ui.shiftCode->text(), "-3", "shift code after decoding");

  click(ui.shuffle);
  same(ui.diskOrder->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS", "first shuffle");
  click(ui.apply);
  same(ui.diskOrder->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS", "applying a valid order");

  speed(ui, "2");
  ui.plainMessage->setText("WALZE");
  click(ui.encode);
  const QString secret = ui.secretMessage->text();
  check(secret.size() == 5, "secret of WALZE at speed 2", secret.toStdString());
  same(ui.shiftCode->text(), "3", "shift code after encoding");
  ui.plainMessage->clear();
  click(ui.decode);
  same(ui.plainMessage->text(), "WALZE", "decoding back at speed 2");
  check(state.ready, "ready after the runs");
  speed(ui, "0");
}

void turnCylinder(const zw::State& state, const Controls& ui) {
  const auto before = state.positions;
  click(ui.cylinderForward);
  bool allForward = true;
  for (std::size_t k = 0; k < before.size(); ++k) allForward = allForward && state.positions[k] == (before[k] + 1) % 26;
  check(allForward, "Walze vorwärts turns every disk by one", positionsText(state));
  click(ui.cylinderBackward);
  click(ui.cylinderBackward);
  bool allBack = true;
  for (std::size_t k = 0; k < before.size(); ++k) allBack = allBack && state.positions[k] == (before[k] + 25) % 26;
  check(allBack, "Walze rückwärts turns every disk back", positionsText(state));
}

// Clicks on column 0 (top, bottom, a double press) and column 24 with the
// right button; the pointer moves over a disk and off it.
void diskClicks(const zw::State& z, const Controls& ui) {
  const std::int32_t first = z.positions[0];
  const std::int32_t last = z.positions[24];
  click(ui.canvas, {layout::columnMiddle(0), layout::kAxle});
  check(z.positions[0] == (first + 1) % 26, "click above the axis turns upwards", positionsText(z));
  click(ui.canvas, {layout::columnMiddle(0), layout::kAxle + 1});
  click(ui.canvas, {layout::columnMiddle(0), layout::kBottom});
  check(z.positions[0] == (first + 25) % 26, "clicks below the axis turn downwards", positionsText(z));
  // What the system sends for a double click: a press, then a double-click press.
  click(ui.canvas, {layout::columnMiddle(0), layout::kTop});
  QTest::mouseDClick(ui.canvas, Qt::LeftButton, Qt::NoModifier, {layout::columnMiddle(0), layout::kTop});
  check(z.positions[0] == (first + 1) % 26, "a double click turns twice", positionsText(z));
  click(ui.canvas, {layout::kRight - 1, 5}, Qt::RightButton);
  check(z.positions[24] == (last + 1) % 26, "right button on the last disk", positionsText(z));
  click(ui.canvas, {layout::kMargin, layout::kTop});
  check(z.positions[0] == (first + 1) % 26, "a click beside the disks turns nothing", positionsText(z));
  QTest::mouseMove(ui.canvas, {layout::columnMiddle(12), layout::kAxle});
  QApplication::processEvents();
  check(ui.canvas->cursor().shape() == Qt::PointingHandCursor, "hand over a disk");
  QTest::mouseMove(ui.canvas, {10, layout::kAxle});
  QApplication::processEvents();
  check(ui.canvas->cursor().shape() == Qt::ArrowCursor, "arrow beside the disks");
  for (double w : z.turnOffsets) check(w == 0.0, "every offset back at rest");
}

// A shift code that is no number: the box opens once, is closed by a timer,
// and leaves the window ready.
void errorBox(const zw::State& state, const Controls& ui) {
  ui.shiftCode->setText("x");
  int boxes = 0;
  QTimer watchdog;
  watchdog.setInterval(5);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++boxes;
      box->done(QMessageBox::Ok);
    }
  });
  watchdog.start();
  click(ui.encode);
  for (int i = 0; i < 20; ++i) QTest::qWait(5);
  watchdog.stop();
  check(boxes == 1, "one error box for a shift code that is no number", std::to_string(boxes));
  check(state.ready, "ready after the error");
  ui.shiftCode->setText("3");
  click(ui.apply);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  {
    QApplication app(argc, argv);
    zw::State state;
    auto window = std::make_unique<MainWindow>(state, std::chrono::nanoseconds{0});
    const Controls ui(*window);
    window->show();
    window->activateWindow();
    check(QTest::qWaitForWindowExposed(window.get()), "the window is shown");
    QApplication::processEvents();

    encode(state, ui);
    turnCylinder(state, ui);
    diskClicks(state, ui);
    errorBox(state, ui);

    check(window->close(), "the window closes");
    check(!window->isVisible(), "the window is hidden after closing");
    QApplication::processEvents();
    window.reset();
  }
  if (failures == 0) std::puts("session: all stages passed");
  return failures == 0 ? 0 : 1;
}
