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

#include "app/hauptfenster.h"
#include "model/walze.h"
#include "tests/layout.h"
#include "tests/steuerelemente.h"

namespace layout = zw::layout;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* aus) { *aus << '"' << text.toStdString() << '"'; }

// Types `text` into `ziel` as a keyboard sends it, one key press a character
// (a surrogate pair is one), umlauts and all; QTest's own key clicks know
// only ASCII.
inline void tippen(QWidget* ziel, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype laenge = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, laenge));
    QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, laenge));
    QApplication::sendEvent(ziel, &druck);
    QApplication::sendEvent(ziel, &los);
    i += laenge - 1;
  }
}

// Empties a field as a user does: into it, everything selected, Delete.
inline void leeren(QLineEdit* feld) {
  feld->setFocus();
  feld->selectAll();
  QTest::keyClick(feld, Qt::Key_Delete);
}

class FensterTest : public testing::Test {
protected:
  void SetUp() override {
    fenster = std::make_unique<Hauptfenster>(zustand, std::chrono::nanoseconds{0});
    ui.emplace(*fenster);
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    QApplication::processEvents();
  }
  void TearDown() override { fenster.reset(); }

  // Stands in for typing into the speed field, without moving the focus.
  void spinText(const QString& text) const { ui->tempo->findChild<QLineEdit*>()->setText(text); }

  // What the paint box shows, pixel for pixel on its device: at ratio 1 the frame.
  QImage bild() const { return ui->malflaeche->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Clicks a widget the way a user does: press and release over its middle.
  static void klick(QWidget* w, QPoint wo = {}, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mouseClick(w, knopf, Qt::NoModifier, wo.isNull() ? w->rect().center() : wo);
  }

  // Runs `aktion`, noting every error box that opens meanwhile (closed at once):
  // what it shows, where, and what Ctrl+C in it copies.
  struct Box {
    QString titel, text;
    QMessageBox::Icon symbol;
    QMessageBox::StandardButtons knoepfe;
    Qt::TextFormat format;
    QRect rahmen;  // the box with its frame, on the screen
    QRect frei;    // the screen's available area
    QString kopie;
  };
  std::vector<Box> mitBoxen(const std::function<void()>& aktion) {
    std::vector<Box> boxen;
    QTimer wache;
    wache.setInterval(5);
    QObject::connect(&wache, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        boxen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                         box->frameGeometry(), box->screen()->availableGeometry(),
                         QGuiApplication::clipboard()->text()});
        box->done(QMessageBox::Ok);
      }
    });
    wache.start();
    aktion();
    for (int i = 0; i < 20; ++i) QTest::qWait(5);  // queued boxes come after the action
    wache.stop();
    return boxen;
  }

  zw::Zustand zustand;  // what the window works on, read here as the program keeps it
  std::unique_ptr<Hauptfenster> fenster;
  std::optional<Steuerelemente> ui;
};
