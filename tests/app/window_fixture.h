// A freshly shown main window with its frames held for no time, the state it
// works on, its controls found by name, and helpers to read the picture on the
// screen and to answer the modal boxes it opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "model/cylinder.h"
#include "tests/controls.h"
#include "tests/layout.h"

namespace layout = zw::layout;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Types `text` into `target` as a keyboard sends it, one key press a character
// (a surrogate pair is one), umlauts and all; QTest's own key clicks know
// only ASCII.
inline void typeText(QWidget* target, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, length));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    i += length - 1;
  }
}

// Empties a field as a user does: into it, everything selected, Delete.
inline void emptyField(QLineEdit* field) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
}

// Counts the frames the paint box puts on the screen; `onFrame` hears each.
class FrameCounter : public QObject {
public:
  explicit FrameCounter(QWidget* canvas) { canvas->installEventFilter(this); }
  int frames = 0;
  std::function<void()> onFrame = [] {};

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++frames;
      onFrame();
    }
    return false;
  }
};

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(state, std::chrono::nanoseconds{0});
    ui.emplace(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
  }
  void TearDown() override { window.reset(); }

  // Stands in for typing into the speed field, without moving the focus.
  void spinText(const QString& text) const { ui->speed->findChild<QLineEdit*>()->setText(text); }

  // What the paint box shows, pixel for pixel on its device: at ratio 1 the frame.
  QImage frame() const { return ui->canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Clicks a widget the way a user does: press and release over its middle.
  static void click(QWidget* w, QPoint where = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, Qt::NoModifier, where.isNull() ? w->rect().center() : where);
  }

  // Runs `action`, noting every error box that opens meanwhile (closed at once):
  // what it shows, where, and what Ctrl+C in it copies.
  struct Box {
    QString title, text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format;
    QRect bounds;     // the box with its frame, on the screen
    QRect available;  // the screen's available area
    QString copied;
  };
  std::vector<Box> boxesDuring(const std::function<void()>& action) {
    std::vector<Box> boxes;
    QTimer watchdog;
    watchdog.setInterval(5);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                         box->frameGeometry(), box->screen()->availableGeometry(),
                         QGuiApplication::clipboard()->text()});
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start();
    action();
    for (int i = 0; i < 20; ++i) QTest::qWait(5);  // queued boxes come after the action
    watchdog.stop();
    return boxes;
  }

  zw::State state;  // what the window works on, read here as the program keeps it
  std::unique_ptr<MainWindow> window;
  std::optional<Controls> ui;
};
