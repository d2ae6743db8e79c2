// The letter tiles: one picture per letter A..Z, drawn for a column width and
// a screen density, and each shrunk across to the strip width once, so that a
// frame only has to shrink it downwards. Only the narrow forms are kept. What a tile shows is left to its
// painter; where a strip of it lands is left to the frame (view/frame.h).
#pragma once

#include <QImage>
#include <array>
#include <functional>
#include <utility>

#include "model/constants.h"
#include "view/density.h"
#include "view/raster.h"

namespace zw {

// Draws the tile of one letter for column width a: (2a - 4)r x 2ar device
// pixels at density r, any format. Tiles draws every tile through one of these.
using TilePainter = std::function<QImage(char letter, int columnWidth, const Density& density)>;

// The program's tile: the letter large and black on white between maroon
// lines (left, top and bottom), lines max(1, round r) device pixels thick.
QImage letterTile(char letter, int columnWidth, const Density& density);

// The same tile for the columns of a set of other disks: the letter as much
// larger or smaller as the column is wider or narrower than the M-94 set's 36
// pixels, so that it fills its strip as it does there. At 36, letterTile.
QImage scaledTile(char letter, int columnWidth, const Density& density);

// The 26 tiles and their narrow forms. The window builds them when it is first
// shown and anew when the screen's density changes (prepareForDensity); they
// live as long as the window that owns them.
class Tiles {
public:
  explicit Tiles(TilePainter painter = letterTile) : painter_(std::move(painter)) {}

  // Draws every tile for column width a at ratio `density`, replacing what was
  // there; a width that leaves no room for a tile (2a - 4 <= 0) leaves none.
  void build(int columnWidth, qreal density = 1.0);
  bool built() const;
  int columnWidth() const { return columnWidth_; }
  const Density& density() const { return density_; }

  // 'A'..'Z'; any other letter has an empty picture. Drawn again when first
  // asked for after a build: a frame of this size and density takes only the
  // narrow forms, and the tiles take as much memory again.
  const QImage& tile(char letter) const;
  // The tile window (2, 0, 2a - 2, 2a) shrunk across to the strip width a - 4
  // once, when the tile is made; a frame then only shrinks it downwards.
  const QImage& narrow(char letter) const;

private:
  TilePainter painter_;
  mutable std::array<QImage, kLetters> images_;
  std::array<QImage, kLetters> narrow_;
  bool built_ = false;
  int columnWidth_ = 0;
  Density density_;
};

// The part of a tile every strip takes, (2, 0, 2a - 2, 2a) in logical pixels,
// on the device: centred on the letter, without the maroon line on the left,
// its last two columns beyond the tile.
Rect tileWindow(int columnWidth, const Density& density);

}  // namespace zw
