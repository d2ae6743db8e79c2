#include "app/hauptfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <algorithm>
#include <thread>

#include "app/drehfeld.h"
#include "app/eingabetaste.h"
#include "app/fehlerbox.h"
#include "app/grossschreibung.h"
#include "app/malflaeche.h"
#include "app/zustandsmeldung.h"
#include "erzeugt/symbolgroessen.h"
#include "model/alphabete.h"
#include "model/ganzzahl.h"
#include "model/geometrie.h"
#include "ui_hauptfenster.h"
#include "view/schriften.h"

// The texture and the icons are compiled into a static library, whose
// resources must be registered before anything reads them.
static void ressourcenLaden() { Q_INIT_RESOURCE(resources); }

namespace {

constexpr int kSchriftPixel = 12;  // the controls' text

}  // namespace

QIcon zidirirazSymbol() {
  ressourcenLaden();
  QIcon symbol;
  for (const int seite : zw::kSymbolgroessen) {
    symbol.addFile(QStringLiteral(":/icon/zidiriraz-%1.png").arg(seite), QSize(seite, seite));
  }
  return symbol;
}

Hauptfenster::Hauptfenster(zw::Zustand& zustand, std::chrono::nanoseconds halten, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Hauptfenster>()), zustand_(zustand), drehwerk_(*this, zustand, halten) {
  ressourcenLaden();
  ui_->setupUi(this);
  setFont(zw::schrift(kSchriftPixel));
  setFixedSize(size());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  for (QLineEdit* feld : {ui_->klartext, ui_->reihenfolge, ui_->geheimtext}) Grossschreibung::einrichten(feld);
  Eingabetaste::einrichten(this);
  textur_ = QImage(QStringLiteral(":/textur.bmp"));
  ui_->malflaeche->quelle(bild_);

  connect(ui_->malflaeche, &Malflaeche::systemMalen, this, &Hauptfenster::systemMalen);
  // Handlers may wait in line before they run (behandeln), so each takes its
  // arguments by value.
  connect(ui_->malflaeche, &Malflaeche::maus, this,
          [this](int x, int y) { behandeln([this, x, y] { scheibeAngeklickt(x, y); }); });
  // A pointer move only sets the pointer's shape: it never nests, so it need
  // not wait behind the clicks.
  connect(ui_->malflaeche, &Malflaeche::bewegt, this, [this](int x, int y) {
    if (schliessenAngefordert_) return;
    geschuetzt([this, x, y] { zeigerBewegt(x, y); });
    melden();
  });
  connect(ui_->vertauschen, &QPushButton::clicked, this, [this] { behandeln([this] { drehwerk_.mischen(); }); });
  connect(ui_->kodieren, &QPushButton::clicked, this,
          [this] { behandeln([this] { drehwerk_.lauf(zw::Betrieb::kodieren); }); });
  connect(ui_->dekodieren, &QPushButton::clicked, this,
          [this] { behandeln([this] { drehwerk_.lauf(zw::Betrieb::dekodieren); }); });
  connect(ui_->walzeVorwaerts, &QPushButton::clicked, this,
          [this] { behandeln([this] { drehwerk_.walzeDrehen(zw::Richtung::aufwaerts); }); });
  connect(ui_->walzeRueckwaerts, &QPushButton::clicked, this,
          [this] { behandeln([this] { drehwerk_.walzeDrehen(zw::Richtung::abwaerts); }); });
  connect(ui_->uebernehmen, &QPushButton::clicked, this, [this] { behandeln([this] { drehwerk_.uebernehmen(); }); });
}

Hauptfenster::~Hauptfenster() = default;

void Hauptfenster::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!gezeigt_) {
    gezeigt_ = true;
    behandeln([this] { beimErstenZeigen(); });
  }
}

void Hauptfenster::beimErstenZeigen() {
  const auto geometrie = zw::Geometrie::aus(ui_->malflaeche->width(), ui_->malflaeche->height());
  buchstaben_.bauen(geometrie.spaltenbreite, ui_->malflaeche->devicePixelRatioF());
  zustand_.zuruecksetzen();
}

// While handlers run, closing is put off until the outermost returns; but it
// must not wait for them: every step and run ends after the frame it shows
// (they ask schliesst()), clicks waiting their turn are dropped, and an open
// error box is closed, so the window goes within a frame or two.
void Hauptfenster::closeEvent(QCloseEvent* event) {
  if (verschachtelung_.tiefe() == 0) {
    event->accept();
    return;
  }
  schliessenAngefordert_ = true;
  verschachtelung_.verwerfen();
  if (offeneFehlerbox_ != nullptr) offeneFehlerbox_->done(QMessageBox::Ok);
  event->ignore();
}

void Hauptfenster::behandeln(std::function<void()> handler) {
  if (schliessenAngefordert_) return;
  verschachtelung_.ausfuehren([this, h = std::move(handler)] { geschuetzt(h); });
  melden();
  if (verschachtelung_.tiefe() > 0) return;
  inDieserKetteGemeldet_.reset();
  if (schliessenAngefordert_) {
    schliessenAngefordert_ = false;
    close();
  }
}

void Hauptfenster::geschuetzt(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const zw::KonvertierungsFehler& fehler) {
    const QString text = QString::fromStdString(fehler.text());
    stillerFehlertext_ = text;
    // Handlers nested in one another, or waiting their turn, all fail on the
    // same broken shift code at their next frame: one box says it. A box for
    // each would keep the user from mending the field through a burst of them.
    if (inDieserKetteGemeldet_ == text) return;
    inDieserKetteGemeldet_ = text;
    fehlerZeigen(QString::fromStdString(zw::KonvertierungsFehler::meldung("%1")), text);
  } catch (const std::exception& fehler) {
    fehlerZeigen(QString::fromStdString(fehler.what()), std::nullopt);
  }
}

void Hauptfenster::fehlerZeigen(const QString& vorlage, const std::optional<QString>& nutzertext) {
  // One box at a time, as the open one already tells the user; none once the
  // user has asked to close.
  if (offeneFehlerbox_ != nullptr || schliessenAngefordert_) return;
  Fehlerbox box(kTitel, vorlage, nutzertext, this);
  offeneFehlerbox_ = &box;
  box.exec();
  offeneFehlerbox_ = nullptr;
  activateWindow();  // without a window manager the focus would stay on the root window
}

// A paint the system asked for: compose a fresh frame. When the shift code is
// no number the old picture stays, and the box comes once per bad text, after
// this paint has finished; closing a box repaints the window, and that repaint
// must not bring the same box back.
void Hauptfenster::systemMalen() {
  try {
    neuesBild();
  } catch (const zw::KonvertierungsFehler& fehler) {
    const QString text = QString::fromStdString(fehler.text());
    if (offeneFehlerbox_ != nullptr || text == stillerFehlertext_) return;
    stillerFehlertext_ = text;
    const QString vorlage = QString::fromStdString(zw::KonvertierungsFehler::meldung("%1"));
    QMetaObject::invokeMethod(
        this, [this, vorlage, text] { behandeln([this, vorlage, text] { fehlerZeigen(vorlage, text); }); },
        Qt::QueuedConnection);
  }
}

void Hauptfenster::bildZeigen() {
  neuesBild();
  ui_->malflaeche->zeigen();
}

// Composes into the spare buffer and swaps it in only when the frame completed,
// so a failing frame leaves the picture on the screen as it was. The frame has
// the paint box's device pixels, so it is sharp on a screen of any density.
void Hauptfenster::neuesBild() {
  zw::fuerDichteVorbereiten(arbeitsbild_, buchstaben_, ui_->malflaeche->size(), ui_->malflaeche->devicePixelRatioF());
  bildZusammensetzen(arbeitsbild_);
  std::swap(bild_, arbeitsbild_);
}

void Hauptfenster::bildZusammensetzen(QImage& bild) {
  const std::string reihenfolge = drehwerk_.reihenfolgeLesen();
  const std::int32_t kode = zw::ganzzahl(ui_->verschiebungskode->text().toStdString());
  const std::string eingangVorher = zustand_.eingang;
  const std::string ausgangVorher = zustand_.ausgang;
  zw::zeichnen(bild, {zw::scheibenAlphabete(), reihenfolge, zw::effektiveVerschiebung(kode), buchstaben_, textur_},
               zustand_, vorrat_);
  stillerFehlertext_.clear();
  if (zustand_.eingang != eingangVorher || zustand_.ausgang != ausgangVorher) {
    ui_->malflaeche->setAccessibleDescription(
        tr("Eingang %1, Ausgang %2")
            .arg(QString::fromStdString(zustand_.eingang), QString::fromStdString(zustand_.ausgang)));
  }
}

void Hauptfenster::scheibeAngeklickt(int x, int y) {
  drehwerk_.scheibeAngeklickt(x, y, ui_->malflaeche->width(), ui_->malflaeche->height());
}

void Hauptfenster::zeigerBewegt(int x, int) {
  const bool hand = zw::Drehwerk::zeigerUeberScheibe(x, ui_->malflaeche->width());
  ui_->malflaeche->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Hauptfenster::nachrichtenVerarbeiten(std::chrono::nanoseconds mindestens) {
  QElapsedTimer uhr;
  uhr.start();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!schliessenAngefordert_ && uhr.nsecsElapsed() < mindestens.count()) {
    const auto rest = std::chrono::nanoseconds(mindestens.count() - uhr.nsecsElapsed());
    std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(rest, std::chrono::milliseconds(1)));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

int Hauptfenster::geschwindigkeit() const { return ui_->tempo->value(); }

QLineEdit* Hauptfenster::feld(zw::Feld feld) const {
  switch (feld) {
    case zw::Feld::verschiebungskode: return ui_->verschiebungskode;
    case zw::Feld::klartext: return ui_->klartext;
    case zw::Feld::geheimtext: return ui_->geheimtext;
    case zw::Feld::reihenfolge: return ui_->reihenfolge;
  }
  return ui_->verschiebungskode;
}

QPushButton* Hauptfenster::laufKnopf(zw::Betrieb betrieb) const {
  return betrieb == zw::Betrieb::kodieren ? ui_->kodieren : ui_->dekodieren;
}

std::string Hauptfenster::text(zw::Feld f) const { return feld(f)->text().toStdString(); }

void Hauptfenster::setzeText(zw::Feld f, const std::string& text) { feld(f)->setText(QString::fromStdString(text)); }

void Hauptfenster::setzeBeschriftung(zw::Betrieb betrieb, const std::string& text) {
  laufKnopf(betrieb)->setText(QString::fromStdString(text));
}

void Hauptfenster::melden() const {
  zustandMelden(zustand_, verschachtelung_.tiefe(), *ui_->kodieren, *ui_->dekodieren);
}
