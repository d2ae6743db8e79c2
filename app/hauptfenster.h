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

#include "model/walze.h"
#include "turning/drehwerk.h"
#include "turning/fenster.h"
#include "turning/verschachtelung.h"
#include "view/bild.h"

namespace Ui {
class Hauptfenster;
}
class QLineEdit;
class QPushButton;
class Drehfeld;
class Fehlerbox;
class Malflaeche;

inline const QString kTitel = QStringLiteral("Zidiriraz-Walze");

// The program's icon, an orange star polyhedron, in every size we ship.
QIcon zidirirazSymbol();

class Hauptfenster : public QWidget, public zw::Fenster {
  Q_OBJECT

public:
  // The window works on `zustand`, which must outlive it; every animation
  // frame stays on the screen for `halten` at least.
  explicit Hauptfenster(zw::Zustand& zustand, std::chrono::nanoseconds halten = zw::kHalteDauer,
                        QWidget* parent = nullptr);
  ~Hauptfenster() override;

  // zw::Fenster
  void bildZeigen() override;
  void nachrichtenVerarbeiten(std::chrono::nanoseconds mindestens) override;
  bool schliesst() const override { return schliessenAngefordert_; }
  int geschwindigkeit() const override;
  std::string text(zw::Feld feld) const override;
  void setzeText(zw::Feld feld, const std::string& text) override;
  void setzeBeschriftung(zw::Betrieb betrieb, const std::string& text) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void beimErstenZeigen();
  void neuesBild();
  void bildZusammensetzen(QImage& bild);
  void scheibeAngeklickt(int x, int y);
  void zeigerBewegt(int x, int y);
  void systemMalen();

  QLineEdit* feld(zw::Feld feld) const;
  QPushButton* laufKnopf(zw::Betrieb betrieb) const;

  // Every click handler goes through here: it runs nested in what runs now, or
  // waits its turn when the nesting is deep (zw::Verschachtelung). Once the
  // window is closing, nothing new starts. When the outermost handler has
  // returned, a close requested meanwhile is carried out.
  void behandeln(std::function<void()> handler);
  // The guard around every handler: the conversion error ends the handler and
  // is shown in the error box.
  void geschuetzt(const std::function<void()>& handler);
  void fehlerZeigen(const QString& vorlage, const std::optional<QString>& nutzertext);

  void melden() const;  // the debug read-out; nothing in a release build

  std::unique_ptr<Ui::Hauptfenster> ui_;
  zw::Zustand& zustand_;
  zw::Drehwerk drehwerk_;
  zw::Kacheln buchstaben_;
  zw::Bildvorrat vorrat_;
  QImage textur_;       // the wood of the disks
  QImage bild_;         // the frame on the screen
  QImage arbeitsbild_;  // the frame being composed; swapped in when it completes
  zw::Verschachtelung verschachtelung_;
  bool schliessenAngefordert_ = false;
  bool gezeigt_ = false;
  Fehlerbox* offeneFehlerbox_ = nullptr;
  QString stillerFehlertext_;                     // a shift code already reported; system paints stay quiet about it
  std::optional<QString> inDieserKetteGemeldet_;  // reported since the outermost running handler began
};
