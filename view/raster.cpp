// Contents: spans of the stretching rule; the pattern; fills; the AND copies.
#include "view/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zw {

namespace {

// Rows are addressed through the buffer start and the line pitch: scanLine()
// checks for sharing on every call, which shows in a loop run 15 000 times a frame.
struct Ziel {
  uchar* bits;
  qsizetype pitch;
  int breite;
  int hoehe;

  explicit Ziel(QImage& bild)
      : bits(bild.bits()), pitch(bild.bytesPerLine()), breite(bild.width()), hoehe(bild.height()) {}
  QRgb* zeile(int y) const { return reinterpret_cast<QRgb*>(bits + y * pitch); }
};

Rechteck beschnitten(Rechteck r, int breite, int hoehe) {
  return {std::max(r.links, 0), std::max(r.oben, 0), std::min(r.rechts, breite), std::min(r.unten, hoehe)};
}

// Both copies read 32-bit pixels; anything else is converted once (a shallow
// copy when it already fits).
QImage als32Bit(const QImage& bild) {
  const auto f = bild.format();
  if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) return bild;
  return bild.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Spanne spanne(int j, int n, int s) {
  Spanne sp;
  sp.von = static_cast<int>(std::int64_t{j} * s / n);
  sp.bis = static_cast<int>((std::int64_t{j} + 1) * s / n);
  if (sp.bis <= sp.von) sp.bis = sp.von + 1;
  return sp;
}

// ---------------------------------------------------------------- pattern

void Muster::vorbereiten(const QImage& textur, int breite) {
  if (textur.isNull() || breite <= 0) {
    zeilen_ = QImage();
    schluessel_ = 0;
    breite_ = -1;
    return;
  }
  if (!zeilen_.isNull() && textur.cacheKey() == schluessel_ && breite == breite_) return;

  const QImage t = textur.convertToFormat(QImage::Format_RGB32);
  const int tb = t.width();
  zeilen_ = QImage(breite, t.height(), QImage::Format_RGB32);
  for (int y = 0; y < t.height(); ++y) {
    const auto* quelle = reinterpret_cast<const QRgb*>(t.constScanLine(y));
    auto* zeile = reinterpret_cast<QRgb*>(zeilen_.scanLine(y));
    for (int x = 0; x < breite; ++x) zeile[x] = quelle[x % tb] | 0xFF000000u;
  }
  schluessel_ = textur.cacheKey();
  breite_ = breite;
}

const QRgb* Muster::zeile(int y) const {
  return reinterpret_cast<const QRgb*>(zeilen_.constScanLine(y % zeilen_.height()));
}

// ---------------------------------------------------------------- fills

void fuellen(QImage& ziel, Rechteck r, QRgb farbe) {
  r = beschnitten(r, ziel.width(), ziel.height());
  if (r.breite() <= 0 || r.hoehe() <= 0) return;
  const Ziel z(ziel);
  for (int y = r.oben; y < r.unten; ++y) std::fill_n(z.zeile(y) + r.links, r.breite(), farbe);
}

void musterFuellen(QImage& ziel, Rechteck r, const Muster& muster) {
  if (muster.leer()) {
    fuellen(ziel, r, kWeiss);
    return;
  }
  r = beschnitten(r, ziel.width(), ziel.height());
  if (r.breite() <= 0 || r.hoehe() <= 0) return;
  const Ziel z(ziel);
  const auto bytes = static_cast<std::size_t>(r.breite()) * sizeof(QRgb);
  for (int y = r.oben; y < r.unten; ++y) std::memcpy(z.zeile(y) + r.links, muster.zeile(y) + r.links, bytes);
}

void gefuelltesRechteck(QImage& ziel, Rechteck r, QRgb stift, const Muster& muster, int linie) {
  if (r.breite() <= 0 || r.hoehe() <= 0) return;
  const int d = std::max(linie, 1);
  musterFuellen(ziel, {r.links + d, r.oben + d, r.rechts - d, r.unten - d}, muster);
  fuellen(ziel, {r.links, r.oben, r.rechts, r.oben + d}, stift);
  fuellen(ziel, {r.links, r.unten - d, r.rechts, r.unten}, stift);
  fuellen(ziel, {r.links, r.oben, r.links + d, r.unten}, stift);
  fuellen(ziel, {r.rechts - d, r.oben, r.rechts, r.unten}, stift);
}

// ---------------------------------------------------------------- AND copies

void undKopieren(QImage& ziel, Rechteck zr, const QImage& quelle, Rechteck fenster) {
  const int nBreite = zr.breite();
  const int nHoehe = std::abs(zr.hoehe());
  const int sBreite = fenster.breite();
  const int sHoehe = fenster.hoehe();
  if (nBreite <= 0 || nHoehe == 0 || sBreite <= 0 || sHoehe <= 0 || ziel.isNull()) return;

  const QImage q = als32Bit(quelle);
  const bool gespiegelt = zr.unten < zr.oben;
  const int oben = std::min(zr.oben, zr.unten);
  const int x0 = std::max(zr.links, 0);
  const int x1 = std::min(zr.rechts, ziel.width());
  if (x0 >= x1) return;

  // Source columns per target column, cut to the source picture: what lies
  // beyond it is white and would change nothing.
  std::vector<Spanne> spalten(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Spanne s = spanne(x - zr.links, nBreite, sBreite);
    s.von = std::max(s.von + fenster.links, 0);
    s.bis = std::min(s.bis + fenster.links, q.width());
    spalten[static_cast<std::size_t>(x - x0)] = s;
  }

  const Ziel z(ziel);
  for (int j = 0; j < nHoehe; ++j) {
    const int y = oben + j;
    if (y < 0 || y >= z.hoehe) continue;
    const Spanne zeilen = spanne(gespiegelt ? nHoehe - 1 - j : j, nHoehe, sHoehe);
    const int sy0 = std::max(zeilen.von + fenster.oben, 0);
    const int sy1 = std::min(zeilen.bis + fenster.oben, q.height());
    QRgb* d = z.zeile(y);
    for (int x = x0; x < x1; ++x) {
      const Spanne& s = spalten[static_cast<std::size_t>(x - x0)];
      QRgb und = kWeiss;
      for (int sy = sy0; sy < sy1; ++sy) {
        const auto* zeile = reinterpret_cast<const QRgb*>(q.constScanLine(sy));
        for (int sx = s.von; sx < s.bis; ++sx) und &= zeile[sx];
      }
      d[x] &= und;
    }
  }
}

void undSenkrecht(QImage& ziel, int links, int oben, int unten, const QImage& quelle) {
  const int nHoehe = std::abs(unten - oben);
  const int sHoehe = quelle.height();
  if (nHoehe == 0 || sHoehe <= 0 || quelle.width() <= 0 || ziel.isNull()) return;

  const QImage umgewandelt = quelle.depth() == 32 ? QImage() : als32Bit(quelle);
  const QImage& q = umgewandelt.isNull() ? quelle : umgewandelt;
  const bool gespiegelt = unten < oben;
  const int erste = std::min(oben, unten);
  const int x0 = std::max(links, 0);
  const int x1 = std::min(links + q.width(), ziel.width());
  if (x0 >= x1) return;
  const int n = x1 - x0;
  const uchar* qBits = q.constBits();
  const qsizetype qPitch = q.bytesPerLine();

  const Ziel z(ziel);
  const int j0 = std::max(0, -erste);
  const int j1 = std::min(nHoehe, z.hoehe - erste);
  for (int j = j0; j < j1; ++j) {
    const int k = gespiegelt ? nHoehe - 1 - j : j;
    // A source as high as the strip gives one row per row.
    const Spanne zeilen = sHoehe == nHoehe ? Spanne{k, k + 1} : spanne(k, nHoehe, sHoehe);
    QRgb* __restrict d = z.zeile(erste + j) + x0;
    for (int sy = zeilen.von; sy < zeilen.bis; ++sy) {
      const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + sy * qPitch) + (x0 - links);
      for (int i = 0; i < n; ++i) d[i] &= s[i];
    }
  }
}

std::vector<Spanne> tinteJeZeile(const QImage& quelle) {
  const QImage q = als32Bit(quelle);
  std::vector<Spanne> tinte(static_cast<std::size_t>(q.height()));
  for (int y = 0; y < q.height(); ++y) {
    const auto* zeile = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    int von = 0;
    int bis = q.width();
    while (von < bis && (zeile[von] | 0xFF000000u) == kWeiss) ++von;
    while (bis > von && (zeile[bis - 1] | 0xFF000000u) == kWeiss) --bis;
    tinte[static_cast<std::size_t>(y)] = von < bis ? Spanne{von, bis} : Spanne{};
  }
  return tinte;
}

void undZeilenweise(QImage& ziel, int links, int oben, int unten, const QImage& quelle,
                    const std::vector<Spanne>& tinte) {
  const int n = std::abs(unten - oben);
  if (n == 0 || quelle.height() != n || static_cast<int>(tinte.size()) != n || quelle.depth() != 32 || ziel.isNull()) {
    undSenkrecht(ziel, links, oben, unten, quelle);
    return;
  }
  const bool gespiegelt = unten < oben;
  const int erste = std::min(oben, unten);
  const int x0 = std::max(links, 0) - links;  // clip, in source columns
  const int x1 = std::min(links + quelle.width(), ziel.width()) - links;
  if (x0 >= x1) return;
  const uchar* qBits = quelle.constBits();
  const qsizetype qPitch = quelle.bytesPerLine();

  const Ziel z(ziel);
  const int j0 = std::max(0, -erste);
  const int j1 = std::min(n, z.hoehe - erste);
  for (int j = j0; j < j1; ++j) {
    const int k = gespiegelt ? n - 1 - j : j;
    const Spanne& t = tinte[static_cast<std::size_t>(k)];
    const int von = std::max(t.von, x0);
    const int bis = std::min(t.bis, x1);
    if (von >= bis) continue;
    QRgb* __restrict d = z.zeile(erste + j) + links;
    const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + k * qPitch);
    for (int i = von; i < bis; ++i) d[i] &= s[i];
  }
}

}  // namespace zw
