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

#include "app/hauptfenster.h"
#include "model/walze.h"
#include "tests/layout.h"
#include "tests/steuerelemente.h"

namespace {

namespace layout = zw::layout;

int fehler = 0;

void pruefen(bool gut, const char* was, const std::string& gesehen = {}) {
  if (gut) return;
  ++fehler;
  std::fprintf(stderr, "sitzung: FAILED %s%s%s\n", was, gesehen.empty() ? "" : ", saw ", gesehen.c_str());
}

void gleich(const QString& ist, const char* soll, const char* was) {
  pruefen(ist == QLatin1String(soll), was, ist.toStdString());
}

void klick(QWidget* w, QPoint wo = {}, Qt::MouseButton knopf = Qt::LeftButton) {
  QTest::mouseClick(w, knopf, Qt::NoModifier, wo.isNull() ? w->rect().center() : wo);
}

// Stands in for typing into the speed field, without moving the focus.
void tempo(const Steuerelemente& ui, const char* text) { ui.tempo->findChild<QLineEdit*>()->setText(text); }

std::string stellungen(const zw::Zustand& z) {
  std::string s;
  for (const auto p : z.stellung) s += std::to_string(p) + ' ';
  return s;
}

// Encode and decode at speed 0 with the start state, then back at speed 2
// under a shuffled order, which must give the plain message again.
void kodieren(const zw::Zustand& zustand, const Steuerelemente& ui) {
  klick(ui.kodieren);
  gleich(ui.geheimtext->text(), "QELMVAJAZB", "encoding MATHEMATIK");
  gleich(ui.kodieren->text(), "Nachricht kodieren", "caption after encoding");
  klick(ui.dekodieren);
  gleich(ui.klartext->text(), "MATHEMATIK", "decoding QELMVAJAZB");
  gleich(ui.verschiebungskode->text(), "-3", "shift code after decoding");

  klick(ui.vertauschen);
  gleich(ui.reihenfolge->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS", "first shuffle");
  klick(ui.uebernehmen);
  gleich(ui.reihenfolge->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS", "applying a valid order");

  tempo(ui, "2");
  ui.klartext->setText("WALZE");
  klick(ui.kodieren);
  const QString geheim = ui.geheimtext->text();
  pruefen(geheim.size() == 5, "secret of WALZE at speed 2", geheim.toStdString());
  gleich(ui.verschiebungskode->text(), "3", "shift code after encoding");
  ui.klartext->clear();
  klick(ui.dekodieren);
  gleich(ui.klartext->text(), "WALZE", "decoding back at speed 2");
  pruefen(zustand.bereit, "ready after the runs");
  tempo(ui, "0");
}

void walzeDrehen(const zw::Zustand& zustand, const Steuerelemente& ui) {
  const auto vorher = zustand.stellung;
  klick(ui.walzeVorwaerts);
  bool alleWeiter = true;
  for (std::size_t k = 0; k < vorher.size(); ++k)
    alleWeiter = alleWeiter && zustand.stellung[k] == (vorher[k] + 1) % 26;
  pruefen(alleWeiter, "Walze vorwärts turns every disk by one", stellungen(zustand));
  klick(ui.walzeRueckwaerts);
  klick(ui.walzeRueckwaerts);
  bool alleZurueck = true;
  for (std::size_t k = 0; k < vorher.size(); ++k)
    alleZurueck = alleZurueck && zustand.stellung[k] == (vorher[k] + 25) % 26;
  pruefen(alleZurueck, "Walze rückwärts turns every disk back", stellungen(zustand));
}

// Clicks on column 0 (top, bottom, a double press) and column 24 with the
// right button; the pointer moves over a disk and off it.
void scheibenKlicks(const zw::Zustand& z, const Steuerelemente& ui) {
  const std::int32_t erste = z.stellung[0];
  const std::int32_t letzte = z.stellung[24];
  klick(ui.malflaeche, {layout::spalteMitte(0), layout::kAchse});
  pruefen(z.stellung[0] == (erste + 1) % 26, "click above the axis turns upwards", stellungen(z));
  klick(ui.malflaeche, {layout::spalteMitte(0), layout::kAchse + 1});
  klick(ui.malflaeche, {layout::spalteMitte(0), layout::kUnten});
  pruefen(z.stellung[0] == (erste + 25) % 26, "clicks below the axis turn downwards", stellungen(z));
  // What the system sends for a double click: a press, then a double-click press.
  klick(ui.malflaeche, {layout::spalteMitte(0), layout::kOben});
  QTest::mouseDClick(ui.malflaeche, Qt::LeftButton, Qt::NoModifier, {layout::spalteMitte(0), layout::kOben});
  pruefen(z.stellung[0] == (erste + 1) % 26, "a double click turns twice", stellungen(z));
  klick(ui.malflaeche, {layout::kRechts - 1, 5}, Qt::RightButton);
  pruefen(z.stellung[24] == (letzte + 1) % 26, "right button on the last disk", stellungen(z));
  klick(ui.malflaeche, {layout::kRand, layout::kOben});
  pruefen(z.stellung[0] == (erste + 1) % 26, "a click beside the disks turns nothing", stellungen(z));
  QTest::mouseMove(ui.malflaeche, {layout::spalteMitte(12), layout::kAchse});
  QApplication::processEvents();
  pruefen(ui.malflaeche->cursor().shape() == Qt::PointingHandCursor, "hand over a disk");
  QTest::mouseMove(ui.malflaeche, {10, layout::kAchse});
  QApplication::processEvents();
  pruefen(ui.malflaeche->cursor().shape() == Qt::ArrowCursor, "arrow beside the disks");
  for (double w : z.drehwinkel) pruefen(w == 0.0, "every offset back at rest");
}

// A shift code that is no number: the box opens once, is closed by a timer,
// and leaves the window ready.
void fehlerbox(const zw::Zustand& zustand, const Steuerelemente& ui) {
  ui.verschiebungskode->setText("x");
  int boxen = 0;
  QTimer wache;
  wache.setInterval(5);
  QObject::connect(&wache, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++boxen;
      box->done(QMessageBox::Ok);
    }
  });
  wache.start();
  klick(ui.kodieren);
  for (int i = 0; i < 20; ++i) QTest::qWait(5);
  wache.stop();
  pruefen(boxen == 1, "one error box for a shift code that is no number", std::to_string(boxen));
  pruefen(zustand.bereit, "ready after the error");
  ui.verschiebungskode->setText("3");
  klick(ui.uebernehmen);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  {
    QApplication anwendung(argc, argv);
    zw::Zustand zustand;
    auto fenster = std::make_unique<Hauptfenster>(zustand, std::chrono::nanoseconds{0});
    const Steuerelemente ui(*fenster);
    fenster->show();
    fenster->activateWindow();
    pruefen(QTest::qWaitForWindowExposed(fenster.get()), "the window is shown");
    QApplication::processEvents();

    kodieren(zustand, ui);
    walzeDrehen(zustand, ui);
    scheibenKlicks(zustand, ui);
    fehlerbox(zustand, ui);

    pruefen(fenster->close(), "the window closes");
    pruefen(!fenster->isVisible(), "the window is hidden after closing");
    QApplication::processEvents();
    fenster.reset();
  }
  if (fehler == 0) std::puts("sitzung: all stages passed");
  return fehler == 0 ? 0 : 1;
}
