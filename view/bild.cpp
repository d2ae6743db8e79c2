// One frame of the cylinder.
//
// Contents:
//   what frames keep - the background, strips shrunk to each height, the texts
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

// ---------------------------------------------------------------- what frames keep

// A text drawn once, as it looks on its white box; drawn again only when its
// letters change (the font never does). Ink that an italic letter throws past
// the box is kept apart, as cover, and mixed into whatever lies there.
struct Ueberhang {
  int dx;  // from the box's top-left
  int dy;
  QRgb frei;
};

struct Textbild {
  std::string inhalt;
  QRgb farbe = kSchwarz;
  QImage box;  // breite x hoehe
  std::vector<Ueberhang> ueberhang;
  int breite = 0;  // advance of the text
  int hoehe = 0;   // height of the font
};

// One letter's narrow tile shrunk down to each strip height met so far. A
// frame at rest has seven heights; a turning disk adds a few more. Keyed on the
// narrow tile's cache key, so rebuilt tiles start afresh.
struct Gestaucht {
  qint64 schluessel = 0;
  std::vector<QImage> nachHoehe;  // index: strip height
};

// What a frame would otherwise redo every time. Frames are composed on the one
// user-interface thread; thread_local only keeps a second thread from sharing it.
struct Vorrat {
  Muster muster;
  QImage hintergrund;
  qint64 texturSchluessel = 0;
  std::array<Gestaucht, kBuchstaben> gestaucht;
  std::array<Textbild, 4> texte;  // entry row, exit row, the two labels
};

Vorrat& vorrat() {
  thread_local Vorrat v;
  return v;
}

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

const QImage& hintergrund(const Geometrie& g, const QImage& textur) {
  Vorrat& v = vorrat();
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

const QImage& gestaucht(const QImage& schmal, char buchstabe, int hoehe) {
  Gestaucht& g = vorrat().gestaucht[static_cast<std::size_t>(buchstabe - 'A')];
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
void streifen(QImage& bild, const Geometrie& g, int k, int oben, int unten, const Kacheln& kacheln, char buchstabe) {
  const int a = g.spaltenbreite;
  const int links = g.rand + k * a + 2;
  const QImage& schmal = kacheln.schmal(buchstabe);
  if (oben == unten) return;
  if (kacheln.spaltenbreite() == a && !schmal.isNull()) {
    // Upside down is the same rows read backwards, so one cache serves both.
    undSenkrecht(bild, links, oben, unten, gestaucht(schmal, buchstabe, std::abs(unten - oben)));
  } else {
    undKopieren(bild, {links, oben, g.rand + (k + 1) * a - 2, unten}, kacheln.kachel(buchstabe),
                {2, 0, 2 * a - 2, 2 * a});
  }
}

// ---------------------------------------------------------------- the texts

inline constexpr int kTextRand = 8;  // room for overhang around the box while drawing

const Textbild& textbild(Textbild& t, std::string_view inhalt, QRgb farbe) {
  if (!t.box.isNull() && t.inhalt == inhalt && t.farbe == farbe) return t;
  const QFont schrift = bildSchrift();
  const QFontMetrics fm(schrift);
  const QString text = QString::fromLatin1(inhalt.data(), static_cast<qsizetype>(inhalt.size()));
  t.inhalt = inhalt;
  t.farbe = farbe;
  t.breite = fm.horizontalAdvance(text);
  t.hoehe = fm.height();

  QImage tinte(t.breite + 2 * kTextRand, t.hoehe + 2 * kTextRand, QImage::Format_RGB32);
  tinte.fill(kWeiss);
  {
    QPainter maler(&tinte);
    maler.setFont(schrift);
    maler.setPen(QColor(kSchwarz));
    maler.drawText(kTextRand, kTextRand + fm.ascent(), text);
  }
  t.box = QImage(std::max(t.breite, 1), t.hoehe, QImage::Format_RGB32);
  t.box.fill(kWeiss);
  t.ueberhang.clear();
  for (int y = 0; y < tinte.height(); ++y) {
    const auto* zeile = reinterpret_cast<const QRgb*>(tinte.constScanLine(y));
    for (int x = 0; x < tinte.width(); ++x) {
      const QRgb frei = zeile[x] | 0xFF000000u;
      const int bx = x - kTextRand;
      const int by = y - kTextRand;
      if (bx >= 0 && bx < t.breite && by >= 0 && by < t.hoehe)
        t.box.setPixel(bx, by, tinteMischen(kWeiss, frei, farbe));
      else if (frei != kWeiss)
        t.ueberhang.push_back({bx, by, frei});
    }
  }
  return t;
}

// The box replaces what lies beneath it, so a later text covers an earlier one
// where they meet; the overhang is mixed in.
void textMalen(QImage& bild, const Textbild& t, int x, int y) {
  if (t.breite > 0) einsetzen(bild, x, y, t.box);
  for (const Ueberhang& u : t.ueberhang) {
    const int px = x + u.dx;
    const int py = y + u.dy;
    if (px < 0 || py < 0 || px >= bild.width() || py >= bild.height()) continue;
    auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(py));
    zeile[px] = tinteMischen(zeile[px], u.frei, t.farbe);
  }
}

}  // namespace

// ---------------------------------------------------------------- zeichnen

void zeichnen(QImage& bild, const Bildeingaben& ein, Zustand& zustand) {
  const Geometrie g = Geometrie::aus(bild.width(), bild.height());
  const bool malen = !bild.isNull();
  if (malen && bild.format() != QImage::Format_RGB32) bild = QImage(bild.size(), QImage::Format_RGB32);

  // The window repairs the field before it calls; an order that still is not
  // usable would address alphabets that do not exist, so it draws the default.
  const std::string_view reihenfolge =
      reihenfolgeBrauchbar(ein.reihenfolge) ? ein.reihenfolge : kStandardReihenfolge;

  if (malen) kopieren(bild, hintergrund(g, ein.textur));

  zustand.eingang.clear();
  zustand.ausgang.clear();

  std::array<int, kKanten> ruhe{};
  const bool ruheGueltig = kantenRechnen(g, 0.0, ruhe);
  std::array<int, kKanten> gedreht{};
  for (int k = 0; k < kScheiben; ++k) {
    const std::string_view alphabet = alphabetDerSpalte(ein.alphabete, reihenfolge, k);
    const std::int32_t stellung = zustand.stellung[static_cast<std::size_t>(k)];
    const double winkel = zustand.drehwinkel[static_cast<std::size_t>(k)];
    const bool sichtbar = winkel == 0.0 ? ruheGueltig : kantenRechnen(g, winkel, gedreht);
    const auto& kanten = winkel == 0.0 ? ruhe : gedreht;

    for (int i = kZeileOben; i <= kZeileUnten; ++i) {
      const char buchstabe = zeilenBuchstabe(alphabet, stellung, i);
      if (i == 0) {
        zustand.eingang.push_back(buchstabe);
        zustand.ausgang.push_back(ausgangsBuchstabe(alphabet, stellung, ein.verschiebung));
      }
      if (!malen || !sichtbar) continue;
      const auto n = static_cast<std::size_t>(i - kZeileOben);
      streifen(bild, g, k, kanten[n], kanten[n + 1], ein.buchstaben, buchstabe);
    }
  }
  if (!malen) return;

  // Both rows and both labels are placed by the height of one font; the rows
  // are centred by their own measured widths.
  auto& texte = vorrat().texte;
  const Textbild& eingang = textbild(texte[0], zustand.eingang, kSchwarz);
  const Textbild& ausgang = textbild(texte[1], zustand.ausgang, kSchwarz);
  const Textbild& eingangMarke = textbild(texte[2], "Eingang", kBlau);
  const Textbild& ausgangMarke = textbild(texte[3], "Ausgang", kBlau);
  const int h = ausgang.hoehe;
  const int obenY = kTextMitteAbstand - h / 2;
  const int untenY = g.hoehe - kTextMitteAbstand - h / 2;
  const int mitte = g.breite / 2;
  textMalen(bild, eingang, mitte - eingang.breite / 2, obenY);
  textMalen(bild, ausgang, mitte - ausgang.breite / 2, untenY);
  textMalen(bild, eingangMarke, g.rand, obenY);
  textMalen(bild, ausgangMarke, g.rand, untenY);
}

}  // namespace zw
