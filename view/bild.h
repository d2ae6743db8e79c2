// Frame composition: the 26 letter tiles and one complete picture of the
// cylinder, drawn into a 32-bit pixel buffer. Reading the fields, repairing the
// disk order and putting the picture on the screen are left to the window.
#pragma once

#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/alphabete.h"
#include "model/walze.h"
#include "view/dichte.h"
#include "view/raster.h"

namespace zw {

// `buchstaben`: one tile per letter A..Z, (2a - 4) x 2a logical pixels, the
// letter large and black on white between maroon lines. Built at show, freed
// at destroy; drawn at a screen's density r, so (2a - 4)r x 2ar device pixels
// with lines max(1, round r) thick, and built anew when the density changes.
class Kacheln {
public:
  void bauen(int spaltenbreite, qreal dichte = 1.0);
  void freigeben();
  bool gebaut() const;
  const QImage& kachel(char buchstabe) const;  // 'A'..'Z'

  // Takes finished tiles instead of drawing letters, each (2a - 4)r x 2ar
  // device pixels; for pictures whose letters must show a known shape.
  void uebernehmen(int spaltenbreite, const std::array<QImage, kBuchstaben>& bilder, qreal dichte = 1.0);
  int spaltenbreite() const { return spaltenbreite_; }
  const Dichte& dichte() const { return dichte_; }
  // The tile window (2, 0, 2a - 2, 2a) shrunk across to the strip width a - 4
  // once, when the tile is made; a frame then only shrinks it downwards.
  const QImage& schmal(char buchstabe) const;

private:
  std::array<QImage, kBuchstaben> bilder_;
  std::array<QImage, kBuchstaben> schmal_;
  int spaltenbreite_ = 0;
  Dichte dichte_;
};

// The part of a tile every strip takes, (2, 0, 2a - 2, 2a) in logical pixels,
// on the device: centred on the letter, without the maroon line on the left,
// its last two columns beyond the tile.
Rechteck kachelFenster(int spaltenbreite, const Dichte& dichte);

// What one frame reads besides the state. The order must be usable (25 disk
// letters); the window repairs the field before it calls zeichnen.
struct Bildeingaben {
  const Alphabete& alphabete;
  std::string_view reihenfolge;
  std::int64_t verschiebung;  // effective shift, already raised by 26 when it was negative
  const Kacheln& buchstaben;
  const QImage& textur;  // the wood, any format; repeats every 96 logical pixels
};

// What frames keep between them so that one costs a few fills: the wood at
// the frame's density, the background at rest (white ground, axle, columns)
// for a size, density and texture, each letter's narrow tile shrunk to every
// strip height met so far (with the columns of each row that are not white,
// the only ones an AND can change), and the text font, resolved once per density.
// Owned by whoever composes the frames; nothing in it changes what a frame shows.
struct Bildvorrat {
  struct Streifen {
    QImage bild;
    std::vector<Spanne> tinte;  // per row, where it is not white
  };
  struct Gestaucht {
    qint64 schluessel = 0;            // the narrow tile's cache key; rebuilt tiles start afresh
    std::vector<Streifen> nachHoehe;  // index: strip height
  };
  Muster muster;
  QImage holz;  // the texture resampled to the density of `hintergrund`
  QImage hintergrund;
  qint64 texturSchluessel = 0;
  Dichte hintergrundDichte;
  std::array<Gestaucht, kBuchstaben> gestaucht;
  std::optional<QFont> schrift;
};

// Makes `bild` a frame buffer for a paint box of `logisch` pixels on a screen
// of ratio `dichte`, tagged with that ratio, and draws built tiles anew when
// they were made for another ratio. Keeps both when they already fit.
void fuerDichteVorbereiten(QImage& bild, Kacheln& buchstaben, QSize logisch, qreal dichte);

// Draws the whole frame into `bild` (Format_RGB32, the paint box's size times
// its device pixel ratio, tagged with that ratio) and rebuilds zustand.eingang
// and zustand.ausgang. Reads stellung and drehwinkel. The picture is laid out
// in the logical pixels of bild's size divided by its ratio, and composed on
// its device pixels.
void zeichnen(QImage& bild, const Bildeingaben& ein, Zustand& zustand, Bildvorrat& vorrat);

}  // namespace zw
