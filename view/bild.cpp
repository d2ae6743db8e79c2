// One frame of the cylinder, laid out in logical pixels and composed on the
// device pixels of its picture (see view/dichte.h).
//
// Contents:
//   the background  - white ground, axle and the 25 columns at rest; the same
//                     for every frame of a size, density and texture, so it is kept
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
void hintergrundMalen(QImage& bild, const Geometrie& g, const Dichte& d, const Muster& muster) {
  bild.fill(kWeiss);
  gefuelltesRechteck(bild, d.rechteck(achse(g)), kMarineblau, muster, d.linie());
  for (int k = 0; k < kScheiben; ++k)
    gefuelltesRechteck(bild, d.rechteck(spalte(g, k)), kMarineblau, muster, d.linie());
}

// The wood at another density, resampled smoothly from three by three copies
// of itself: the filter then reads across each seam from the neighbouring
// copy, and the result repeats as seamlessly as the original.
QImage holzBeiDichte(const QImage& textur, const Dichte& d) {
  if (d.faktor() == 1.0 || textur.isNull()) return textur;
  const QImage t = textur.convertToFormat(QImage::Format_RGB32);
  const int w = t.width();
  const int h = t.height();
  const int neuW = std::max(1, d.px(w));
  const int neuH = std::max(1, d.px(h));
  QImage neun(3 * w, 3 * h, QImage::Format_RGB32);
  for (int y = 0; y < neun.height(); ++y) {
    const auto* quelle = reinterpret_cast<const QRgb*>(t.constScanLine(y % h));
    auto* zeile = reinterpret_cast<QRgb*>(neun.scanLine(y));
    for (int i = 0; i < 3; ++i) std::memcpy(zeile + i * w, quelle, static_cast<std::size_t>(w) * sizeof(QRgb));
  }
  const QImage gross = neun.scaled(3 * neuW, 3 * neuH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return gross.copy(neuW, neuH, neuW, neuH);
}

const QImage& hintergrund(Bildvorrat& v, const Geometrie& g, const Dichte& d, QSize groesse, const QImage& textur) {
  if (v.hintergrund.size() != groesse || v.texturSchluessel != textur.cacheKey() || v.hintergrundDichte != d) {
    if (v.texturSchluessel != textur.cacheKey() || v.hintergrundDichte != d) v.holz = holzBeiDichte(textur, d);
    v.muster.vorbereiten(v.holz, groesse.width());
    v.hintergrund = QImage(groesse, QImage::Format_RGB32);
    hintergrundMalen(v.hintergrund, g, d, v.muster);
    v.texturSchluessel = textur.cacheKey();
    v.hintergrundDichte = d;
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
// angle 0 facing the viewer; the sine puts it on the screen, rounded half to
// even. On a denser screen the sine is taken at the device's radius and centre,
// so the edges fall on device pixels, not on stretched logical ones.
// A column whose offset is no number draws none of its rows.
bool kantenRechnen(const Geometrie& g, const Dichte& d, double drehwinkel, std::array<int, kKanten>& kanten) {
  const double radius = g.radius * d.faktor();
  const double mitte = g.mitte * d.faktor();
  for (int n = 0; n < kKanten; ++n) {
    const int i = kZeileOben + n;
    const double theta = i * std::numbers::pi / 14.0 - std::numbers::pi / 28.0 + drehwinkel;
    const double y = std::nearbyint(std::sin(theta) * radius + mitte);
    if (!std::isfinite(y)) return false;
    kanten[static_cast<std::size_t>(n)] = static_cast<int>(y);
  }
  return true;
}

// The narrow tile shrunk downwards into a strip by the AND rule. On a denser
// screen the tile's frame lines are `linie` rows thick, and the shrink alone
// would thin them by each strip's own factor, so the separators would differ
// from row to row. So the outer linie - 1 rows at each end are kept one to one
// and only the rows between are shrunk: the innermost line row still lands in
// the first and last shrunk row, and every strip shows its lines `linie` rows
// thick. With lines one row thick this is the plain shrink.
void stauchen(QImage& streifen, const QImage& schmal, int linie) {
  const int n = streifen.height();
  const int s = schmal.height();
  const int w = streifen.width();
  const int rand = linie - 1;
  if (rand <= 0 || n <= 2 * rand || s <= 2 * rand) {
    undSenkrecht(streifen, 0, 0, n, schmal);
    return;
  }
  undKopieren(streifen, {0, 0, w, rand}, schmal, {0, 0, w, rand});
  undKopieren(streifen, {0, rand, w, n - rand}, schmal, {0, rand, w, s - rand});
  undKopieren(streifen, {0, n - rand, w, n}, schmal, {0, s - rand, w, s});
}

const Bildvorrat::Streifen& gestaucht(Bildvorrat& v, const QImage& schmal, int linie, char buchstabe, int hoehe) {
  Bildvorrat::Gestaucht& g = v.gestaucht[static_cast<std::size_t>(buchstabe - 'A')];
  if (g.schluessel != schmal.cacheKey()) {
    g.nachHoehe.clear();
    g.schluessel = schmal.cacheKey();
  }
  if (static_cast<std::size_t>(hoehe) >= g.nachHoehe.size()) g.nachHoehe.resize(static_cast<std::size_t>(hoehe) + 1);
  Bildvorrat::Streifen& streifen = g.nachHoehe[static_cast<std::size_t>(hoehe)];
  if (streifen.bild.isNull()) {
    streifen.bild = QImage(schmal.width(), hoehe, QImage::Format_RGB32);
    streifen.bild.fill(kWeiss);
    stauchen(streifen.bild, schmal, linie);
    streifen.tinte = tinteJeZeile(streifen.bild);
  }
  return streifen;
}

// The tile window (2, 0, 2a - 2, 2a) into the strip between x + 2 and the
// column's right edge - 2. Tiles made for this column width and density come
// shrunk across already; any others go through the general copy.
void streifen(QImage& bild, Bildvorrat& v, const Geometrie& g, const Dichte& d, int k, int oben, int unten,
              const Kacheln& kacheln, char buchstabe) {
  const int a = g.spaltenbreite;
  const int links = d.px(g.rand + k * a + 2);
  const QImage& schmal = kacheln.schmal(buchstabe);
  if (oben == unten) return;
  if (kacheln.spaltenbreite() == a && kacheln.dichte() == d && !schmal.isNull()) {
    // Upside down is the same rows read backwards, so one cache serves both.
    const Bildvorrat::Streifen& s = gestaucht(v, schmal, d.linie(), buchstabe, std::abs(unten - oben));
    undZeilenweise(bild, links, oben, unten, s.bild, s.tinte);
  } else {
    undKopieren(bild, {links, oben, links + d.px(a - 4), unten}, kacheln.kachel(buchstabe),
                kachelFenster(a, kacheln.dichte()));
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

// The frame's pixels as a picture of ratio 1, so that QPainter draws on device
// pixels and does not scale once more; no copy is made.
QImage geraetepixel(QImage& bild) {
  return QImage(bild.bits(), bild.width(), bild.height(), bild.bytesPerLine(), bild.format());
}

// Rows centred on the middle, labels at the left edge of the cylinder, all
// placed by the height of one font, which is laid out at the device's size.
void texteMalen(QImage& bild, const Geometrie& g, const Dichte& d, const Zustand& zustand, Bildvorrat& vorrat) {
  const int pixel = d.schrift(kBildSchriftPixel);
  if (!vorrat.schrift || vorrat.schrift->pixelSize() != pixel) vorrat.schrift = bildSchrift(pixel);
  QImage geraet = geraetepixel(bild);
  QPainter maler(&geraet);
  maler.setFont(*vorrat.schrift);
  maler.setBackgroundMode(Qt::OpaqueMode);
  maler.setBackground(QColor(kWeiss));
  const QFontMetrics fm = maler.fontMetrics();
  const QString eingang = latin1(zustand.eingang);
  const QString ausgang = latin1(zustand.ausgang);
  const int h = fm.height();
  const int obenY = d.px(kTextMitteAbstand) - h / 2;
  const int untenY = d.px(g.hoehe - kTextMitteAbstand) - h / 2;
  const int mitte = d.px(g.breite / 2);
  const int links = d.px(g.rand);

  maler.setPen(QColor(kSchwarz));
  textMalen(maler, fm, mitte - fm.horizontalAdvance(eingang) / 2, obenY, eingang);
  textMalen(maler, fm, mitte - fm.horizontalAdvance(ausgang) / 2, untenY, ausgang);
  maler.setPen(QColor(kBlau));
  textMalen(maler, fm, links, obenY, QStringLiteral("Eingang"));
  textMalen(maler, fm, links, untenY, QStringLiteral("Ausgang"));
}

}  // namespace

// ---------------------------------------------------------------- zeichnen

void fuerDichteVorbereiten(QImage& bild, Kacheln& buchstaben, QSize logisch, qreal dichte) {
  const Dichte d(dichte);
  const QSize groesse(d.px(logisch.width()), d.px(logisch.height()));
  if (bild.size() != groesse || bild.format() != QImage::Format_RGB32 || Dichte(bild.devicePixelRatio()) != d) {
    bild = QImage(groesse, QImage::Format_RGB32);
    bild.setDevicePixelRatio(d.faktor());
  }
  if (buchstaben.gebaut() && buchstaben.dichte() != d) buchstaben.bauen(buchstaben.spaltenbreite(), d.faktor());
}

void zeichnen(QImage& bild, const Bildeingaben& ein, Zustand& zustand, Bildvorrat& vorrat) {
  const Dichte d(bild.devicePixelRatio());
  const QSize logisch = (QSizeF(bild.size()) / d.faktor()).toSize();
  const Geometrie g = Geometrie::aus(logisch.width(), logisch.height());
  const bool malen = !bild.isNull();
  if (malen && bild.format() != QImage::Format_RGB32) {
    bild = QImage(bild.size(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(d.faktor());
  }

  // The window repairs the field before it calls; an order that still is not
  // usable would address alphabets that do not exist, so it draws the default.
  const std::string_view reihenfolge = reihenfolgeBrauchbar(ein.reihenfolge) ? ein.reihenfolge : kStandardReihenfolge;

  zustand.lesezeilenBauen(ein.alphabete, reihenfolge, ein.verschiebung);
  if (!malen) return;
  kopieren(bild, hintergrund(vorrat, g, d, bild.size(), ein.textur));

  std::array<int, kKanten> ruhe{};
  const bool ruheGueltig = kantenRechnen(g, d, 0.0, ruhe);
  std::array<int, kKanten> gedreht{};
  for (int k = 0; k < kScheiben; ++k) {
    const std::string_view alphabet = alphabetDerSpalte(ein.alphabete, reihenfolge, k);
    const std::int32_t stellung = zustand.stellung[static_cast<std::size_t>(k)];
    const double winkel = zustand.drehwinkel[static_cast<std::size_t>(k)];
    const bool sichtbar = winkel == 0.0 ? ruheGueltig : kantenRechnen(g, d, winkel, gedreht);
    if (!sichtbar) continue;
    const auto& kanten = winkel == 0.0 ? ruhe : gedreht;

    for (int i = kZeileOben; i <= kZeileUnten; ++i) {
      const auto n = static_cast<std::size_t>(i - kZeileOben);
      streifen(bild, vorrat, g, d, k, kanten[n], kanten[n + 1], ein.buchstaben, zeilenBuchstabe(alphabet, stellung, i));
    }
  }
  texteMalen(bild, g, d, zustand, vorrat);
}

}  // namespace zw
