// The letter tiles: drawn once at show (and again for a screen of another
// density), shrunk across once, freed at destroy.
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "view/bild.h"
#include "view/raster.h"
#include "view/schriften.h"

namespace zw {

namespace {

std::size_t platz(char buchstabe) { return static_cast<std::size_t>(buchstabe - 'A'); }

bool gueltig(char buchstabe) { return buchstabe >= 'A' && buchstabe <= 'Z'; }

const QImage& leeresBild() {
  static const QImage leer;
  return leer;
}

}  // namespace

Rechteck kachelFenster(int spaltenbreite, const Dichte& dichte) {
  const int a = spaltenbreite;
  return dichte.rechteck({2, 0, 2 * a - 2, 2 * a});
}

void Kacheln::bauen(int spaltenbreite, qreal dichte) {
  const Dichte d(dichte);
  const int a = spaltenbreite;
  std::array<QImage, kBuchstaben> bilder;
  if (2 * a - 4 > 0) {
    const QFont schrift = kachelSchrift(d.schrift(kKachelSchriftPixel));
    const int mitte = d.px(a);
    for (char c = 'A'; c <= 'Z'; ++c) {
      QImage bild(d.px(2 * a - 4), d.px(2 * a), QImage::Format_RGB32);
      bild.fill(kWeiss);
      // The frame is drawn for a square tile 2a wide; its right side falls
      // outside the picture, so only the left, top and bottom lines remain.
      gefuelltesRechteck(bild, d.rechteck({0, 0, 2 * a, 2 * a}), kKastanienbraun, Muster{}, d.linie());

      const QString text(QChar::fromLatin1(c));
      const QFontMetrics fm(schrift, &bild);
      const int w = fm.horizontalAdvance(text);
      const int h = fm.height();
      const int x = mitte - w / 2;
      const int y = mitte - h / 2;
      fuellen(bild, {x, y, x + w, y + h}, kWeiss);  // the text's opaque background
      QPainter maler(&bild);
      maler.setFont(schrift);
      maler.setPen(QColor(kSchwarz));
      maler.drawText(x, y + fm.ascent(), text);
      maler.end();
      bilder[platz(c)] = bild;
    }
  }
  uebernehmen(a, bilder, dichte);
}

void Kacheln::uebernehmen(int spaltenbreite, const std::array<QImage, kBuchstaben>& bilder, qreal dichte) {
  freigeben();
  const Dichte d(dichte);
  const int a = spaltenbreite;
  const Rechteck fenster = kachelFenster(a, d);
  for (std::size_t i = 0; i < bilder.size(); ++i) {
    if (bilder[i].isNull()) continue;
    bilder_[i] = bilder[i].convertToFormat(QImage::Format_RGB32);
    if (a - 4 <= 0) continue;
    QImage schmal(d.px(a - 4), fenster.hoehe(), QImage::Format_RGB32);
    schmal.fill(kWeiss);
    undKopieren(schmal, {0, 0, schmal.width(), schmal.height()}, bilder_[i], fenster);
    schmal_[i] = schmal;
  }
  spaltenbreite_ = a;
  dichte_ = d;
}

void Kacheln::freigeben() {
  for (auto& b : bilder_) b = QImage();
  for (auto& b : schmal_) b = QImage();
  spaltenbreite_ = 0;
  dichte_ = Dichte{};
}

bool Kacheln::gebaut() const { return !bilder_[0].isNull(); }

const QImage& Kacheln::kachel(char buchstabe) const {
  return gueltig(buchstabe) ? bilder_[platz(buchstabe)] : leeresBild();
}

const QImage& Kacheln::schmal(char buchstabe) const {
  return gueltig(buchstabe) ? schmal_[platz(buchstabe)] : leeresBild();
}

}  // namespace zw
