// One frame of the cylinder.
//
// Contents:
//   the background  - white ground, axle and the 25 columns at rest; the same
//                     for every frame of a size and texture, so it is kept
//   the strips      - 15 rows per column, projected by a sine, ANDed in
//   the texts       - the two reading rows and their labels
//   zeichnen        - the order in which a frame is put together
#include "view/bild.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "model/geometrie.h"
#include "view/raster.h"
#include "view/schriften.h"

namespace zw {

namespace {

// ---------------------------------------------------------------- the background

Rechteck achse(const Geometrie& g) {
  return {g.rand / 2, g.achse - kAchsenHalbhoehe, g.breite - g.rand / 2, g.achse + kAchsenHalbhoehe};
}

Rechteck spalte(const Geometrie& g, int k) {
  return {g.rand + k * g.spaltenbreite, kRandPixel, g.rand + (k + 1) * g.spaltenbreite, g.hoehe - kRandPixel};
}

// The axle first: the columns cover its middle and leave two stubs.
void hintergrundMalen(QImage& bild, const Geometrie& g, const Muster& muster) {
  bild.fill(kWeiss);
  gefuelltesRechteck(bild, achse(g), kMarineblau, muster);
  for (int k = 0; k < kScheiben; ++k) gefuelltesRechteck(bild, spalte(g, k), kMarineblau, muster);
}

const QImage& hintergrund(Bildvorrat& v, const Geometrie& g, const QImage& textur) {
  const QSize groesse(g.breite, g.hoehe);
  if (v.hintergrund.size() != groesse || v.texturSchluessel != textur.cacheKey()) {
    v.muster.vorbereiten(textur, g.breite);
    v.hintergrund = QImage(groesse, QImage::Format_RGB32);
    hintergrundMalen(v.hintergrund, g, v.muster);
    v.texturSchluessel = textur.cacheKey();
  }
  return v.hintergrund;
}

void kopieren(QImage& ziel, const QImage& quelle) {
  if (ziel.bytesPerLine() == quelle.bytesPerLine()) {
    std::memcpy(ziel.bits(), quelle.constBits(), static_cast<std::size_t>(quelle.sizeInBytes()));
    return;
  }
  const auto bytes = static_cast<std::size_t>(quelle.width()) * sizeof(QRgb);
  for (int y = 0; y < quelle.height(); ++y) std::memcpy(ziel.scanLine(y), quelle.constScanLine(y), bytes);
}

// ---------------------------------------------------------------- the strips

inline constexpr int kKanten = kZeileUnten - kZeileOben + 2;  // rows -7..7 and the bottom edge of row 7

// Row i spans the angles i*pi/14 - pi/28 to i*pi/14 + pi/28 on the cylinder,
// angle 0 facing the viewer; the sine puts it on the screen, rounded half to even.
// A column whose offset is no number draws none of its rows.
bool kantenRechnen(const Geometrie& g, double drehwinkel, std::array<int, kKanten>& kanten) {
  for (int n = 0; n < kKanten; ++n) {
    const int i = kZeileOben + n;
    const double theta = i * std::numbers::pi / 14.0 - std::numbers::pi / 28.0 + drehwinkel;
    const double y = std::nearbyint(std::sin(theta) * g.radius + g.mitte);
    if (!std::isfinite(y)) return false;
    kanten[static_cast<std::size_t>(n)] = static_cast<int>(y);
  }
  return true;
}

const QImage& gestaucht(Bildvorrat& v, const QImage& schmal, char buchstabe, int hoehe) {
  Bildvorrat::Gestaucht& g = v.gestaucht[static_cast<std::size_t>(buchstabe - 'A')];
  if (g.schluessel != schmal.cacheKey()) {
    g.nachHoehe.clear();
    g.schluessel = schmal.cacheKey();
  }
  if (static_cast<std::size_t>(hoehe) >= g.nachHoehe.size()) g.nachHoehe.resize(static_cast<std::size_t>(hoehe) + 1);
  QImage& bild = g.nachHoehe[static_cast<std::size_t>(hoehe)];
  if (bild.isNull()) {
    bild = QImage(schmal.width(), hoehe, QImage::Format_RGB32);
    bild.fill(kWeiss);
    undSenkrecht(bild, 0, 0, hoehe, schmal);
  }
  return bild;
}

// The tile window (2, 0, 2a - 2, 2a) into the strip between x + 2 and the
// column's right edge - 2. Tiles made for this column width come shrunk
// across already; any others go through the general copy.
void streifen(QImage& bild, Bildvorrat& v, const Geometrie& g, int k, int oben, int unten, const Kacheln& kacheln,
              char buchstabe) {
  const int a = g.spaltenbreite;
  const int links = g.rand + k * a + 2;
  const QImage& schmal = kacheln.schmal(buchstabe);
  if (oben == unten) return;
  if (kacheln.spaltenbreite() == a && !schmal.isNull()) {
    // Upside down is the same rows read backwards, so one cache serves both.
    undSenkrecht(bild, links, oben, unten, gestaucht(v, schmal, buchstabe, std::abs(unten - oben)));
  } else {
    undKopieren(bild, {links, oben, g.rand + (k + 1) * a - 2, unten}, kacheln.kachel(buchstabe),
                {2, 0, 2 * a - 2, 2 * a});
  }
}

// ---------------------------------------------------------------- the texts

// Text on an opaque white box, the box as wide as the text's advance and as
// high as the font; ink an italic letter throws past its box lands on what
// lies there. `y` is the top of the box.
void textMalen(QPainter& maler, const QFontMetrics& fm, int x, int y, const QString& text) {
  maler.drawText(x, y + fm.ascent(), text);
}

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Rows centred on the middle, labels at the left edge of the cylinder, all
// placed by the height of one font.
void texteMalen(QImage& bild, const Geometrie& g, const Zustand& zustand, Bildvorrat& vorrat) {
  if (!vorrat.schrift) vorrat.schrift = bildSchrift();
  QPainter maler(&bild);
  maler.setFont(*vorrat.schrift);
  maler.setBackgroundMode(Qt::OpaqueMode);
  maler.setBackground(QColor(kWeiss));
  const QFontMetrics fm = maler.fontMetrics();
  const QString eingang = latin1(zustand.eingang);
  const QString ausgang = latin1(zustand.ausgang);
  const int h = fm.height();
  const int obenY = kTextMitteAbstand - h / 2;
  const int untenY = g.hoehe - kTextMitteAbstand - h / 2;
  const int mitte = g.breite / 2;

  maler.setPen(QColor(kSchwarz));
  textMalen(maler, fm, mitte - fm.horizontalAdvance(eingang) / 2, obenY, eingang);
  textMalen(maler, fm, mitte - fm.horizontalAdvance(ausgang) / 2, untenY, ausgang);
  maler.setPen(QColor(kBlau));
  textMalen(maler, fm, g.rand, obenY, QStringLiteral("Eingang"));
  textMalen(maler, fm, g.rand, untenY, QStringLiteral("Ausgang"));
}

}  // namespace

// ---------------------------------------------------------------- zeichnen

void zeichnen(QImage& bild, const Bildeingaben& ein, Zustand& zustand, Bildvorrat& vorrat) {
  const Geometrie g = Geometrie::aus(bild.width(), bild.height());
  const bool malen = !bild.isNull();
  if (malen && bild.format() != QImage::Format_RGB32) bild = QImage(bild.size(), QImage::Format_RGB32);

  // The window repairs the field before it calls; an order that still is not
  // usable would address alphabets that do not exist, so it draws the default.
  const std::string_view reihenfolge = reihenfolgeBrauchbar(ein.reihenfolge) ? ein.reihenfolge : kStandardReihenfolge;

  zustand.lesezeilenBauen(ein.alphabete, reihenfolge, ein.verschiebung);
  if (!malen) return;
  kopieren(bild, hintergrund(vorrat, g, ein.textur));

  std::array<int, kKanten> ruhe{};
  const bool ruheGueltig = kantenRechnen(g, 0.0, ruhe);
  std::array<int, kKanten> gedreht{};
  for (int k = 0; k < kScheiben; ++k) {
    const std::string_view alphabet = alphabetDerSpalte(ein.alphabete, reihenfolge, k);
    const std::int32_t stellung = zustand.stellung[static_cast<std::size_t>(k)];
    const double winkel = zustand.drehwinkel[static_cast<std::size_t>(k)];
    const bool sichtbar = winkel == 0.0 ? ruheGueltig : kantenRechnen(g, winkel, gedreht);
    if (!sichtbar) continue;
    const auto& kanten = winkel == 0.0 ? ruhe : gedreht;

    for (int i = kZeileOben; i <= kZeileUnten; ++i) {
      const auto n = static_cast<std::size_t>(i - kZeileOben);
      streifen(bild, vorrat, g, k, kanten[n], kanten[n + 1], ein.buchstaben, zeilenBuchstabe(alphabet, stellung, i));
    }
  }
  texteMalen(bild, g, zustand, vorrat);
}

}  // namespace zw
