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
#include "view/raster.h"

namespace zw {

// `buchstaben`: one tile per letter A..Z, (2a - 4) x 2a pixels, the letter
// large and black on white between maroon lines. Built at show, freed at destroy.
class Kacheln {
public:
  void bauen(int spaltenbreite);
  void freigeben();
  bool gebaut() const;
  const QImage& kachel(char buchstabe) const;  // 'A'..'Z'

  // Takes finished tiles instead of drawing letters, each (2a - 4) x 2a; for
  // pictures whose letters must show a known shape.
  void uebernehmen(int spaltenbreite, const std::array<QImage, kBuchstaben>& bilder);
  int spaltenbreite() const { return spaltenbreite_; }
  // The tile window (2, 0, 2a - 2, 2a) shrunk across to the strip width a - 4
  // once, when the tile is made; a frame then only shrinks it downwards.
  const QImage& schmal(char buchstabe) const;

private:
  std::array<QImage, kBuchstaben> bilder_;
  std::array<QImage, kBuchstaben> schmal_;
  int spaltenbreite_ = 0;
};

// What one frame reads besides the state. The order must be usable (25 disk
// letters); the window repairs the field before it calls zeichnen.
struct Bildeingaben {
  const Alphabete& alphabete;
  std::string_view reihenfolge;
  std::int64_t verschiebung;  // effective shift, already raised by 26 when it was negative
  const Kacheln& buchstaben;
  const QImage& textur;  // the wood, any format; repeats every 96 pixels
};

// What frames keep between them so that one costs a few fills: the background
// at rest (white ground, axle, columns) for a size and texture, each letter's
// narrow tile shrunk to every strip height met so far, and the text font,
// resolved once. Owned by
// whoever composes the frames; nothing in it changes what a frame shows.
struct Bildvorrat {
  struct Gestaucht {
    qint64 schluessel = 0;          // the narrow tile's cache key; rebuilt tiles start afresh
    std::vector<QImage> nachHoehe;  // index: strip height
  };
  Muster muster;
  QImage hintergrund;
  qint64 texturSchluessel = 0;
  std::array<Gestaucht, kBuchstaben> gestaucht;
  std::optional<QFont> schrift;
};

// Draws the whole frame into `bild` (Format_RGB32, the paint box's size) and
// rebuilds zustand.eingang and zustand.ausgang. Reads stellung and drehwinkel.
void zeichnen(QImage& bild, const Bildeingaben& ein, Zustand& zustand, Bildvorrat& vorrat);

}  // namespace zw
