// The letter tiles: drawn once at show, shrunk across once, freed at destroy.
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

void Kacheln::bauen(int spaltenbreite) {
  const int a = spaltenbreite;
  std::array<QImage, kBuchstaben> bilder;
  if (2 * a - 4 > 0) {
    const QFont schrift = kachelSchrift();
    for (char c = 'A'; c <= 'Z'; ++c) {
      QImage bild(2 * a - 4, 2 * a, QImage::Format_RGB32);
      bild.fill(kWeiss);
      // The frame is drawn for a square tile 2a wide; its right side falls
      // outside the picture, so only the left, top and bottom lines remain.
      gefuelltesRechteck(bild, {0, 0, 2 * a, 2 * a}, kKastanienbraun, Muster{});

      const QString text(QChar::fromLatin1(c));
      const QFontMetrics fm(schrift, &bild);
      const int w = fm.horizontalAdvance(text);
      const int h = fm.height();
      const int x = a - w / 2;
      const int y = a - h / 2;
      fuellen(bild, {x, y, x + w, y + h}, kWeiss);  // the text's opaque background
      QPainter maler(&bild);
      maler.setFont(schrift);
      maler.setPen(QColor(kSchwarz));
      maler.drawText(x, y + fm.ascent(), text);
      maler.end();
      bilder[platz(c)] = bild;
    }
  }
  uebernehmen(a, bilder);
}

void Kacheln::uebernehmen(int spaltenbreite, const std::array<QImage, kBuchstaben>& bilder) {
  freigeben();
  const int a = spaltenbreite;
  for (std::size_t i = 0; i < bilder.size(); ++i) {
    if (bilder[i].isNull()) continue;
    bilder_[i] = bilder[i].convertToFormat(QImage::Format_RGB32);
    if (a - 4 <= 0) continue;
    QImage schmal(a - 4, 2 * a, QImage::Format_RGB32);
    schmal.fill(kWeiss);
    undKopieren(schmal, {0, 0, a - 4, 2 * a}, bilder_[i], {2, 0, 2 * a - 2, 2 * a});
    schmal_[i] = schmal;
  }
  spaltenbreite_ = a;
}

void Kacheln::freigeben() {
  for (auto& b : bilder_) b = QImage();
  for (auto& b : schmal_) b = QImage();
  spaltenbreite_ = 0;
}

bool Kacheln::gebaut() const { return !bilder_[0].isNull(); }

const QImage& Kacheln::kachel(char buchstabe) const {
  return gueltig(buchstabe) ? bilder_[platz(buchstabe)] : leeresBild();
}

const QImage& Kacheln::schmal(char buchstabe) const {
  return gueltig(buchstabe) ? schmal_[platz(buchstabe)] : leeresBild();
}

}  // namespace zw
