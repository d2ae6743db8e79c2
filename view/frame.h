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

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "view/density.h"
#include "view/raster.h"

namespace zw {

// `tiles`: one tile per letter A..Z, (2a - 4) x 2a logical pixels, the
// letter large and black on white between maroon lines. Built at show, freed
// at destroy; drawn at a screen's density r, so (2a - 4)r x 2ar device pixels
// with lines max(1, round r) thick, and built anew when the density changes.
class Tiles {
public:
  void build(int columnWidth, qreal density = 1.0);
  void release();
  bool built() const;
  const QImage& tile(char letter) const;  // 'A'..'Z'

  // Takes finished tiles instead of drawing letters, each (2a - 4)r x 2ar
  // device pixels; for pictures whose letters must show a known shape.
  void apply(int columnWidth, const std::array<QImage, kLetters>& images, qreal density = 1.0);
  int columnWidth() const { return columnWidth_; }
  const Density& density() const { return density_; }
  // The tile window (2, 0, 2a - 2, 2a) shrunk across to the strip width a - 4
  // once, when the tile is made; a frame then only shrinks it downwards.
  const QImage& narrow(char letter) const;

private:
  std::array<QImage, kLetters> images_;
  std::array<QImage, kLetters> narrow_;
  int columnWidth_ = 0;
  Density density_;
};

// The part of a tile every strip takes, (2, 0, 2a - 2, 2a) in logical pixels,
// on the device: centred on the letter, without the maroon line on the left,
// its last two columns beyond the tile.
Rect tileWindow(int columnWidth, const Density& density);

// What one frame reads besides the state. The order must be usable (25 disk
// letters), as frameSettings gives it.
struct FrameInputs {
  const Alphabets& alphabets;
  std::string_view diskOrder;
  std::int64_t shift;  // effective shift, already raised by 26 when it was negative
  const Tiles& tiles;
  const QImage& texture;  // the wood, any format; repeats every 96 logical pixels
};

// A frame of the program's own disks, as the fields ask for it.
inline FrameInputs frameInputs(const FrameSettings& settings, const Tiles& tiles, const QImage& texture) {
  return {diskAlphabets(), settings.diskOrder, settings.shift, tiles, texture};
}

// What frames keep between them so that one costs a few fills: the wood at
// the frame's density, the background at rest (white ground, axle, columns)
// for a size, density and texture, each letter's narrow tile shrunk to every
// strip height met so far (with the columns of each row that are not white,
// the only ones an AND can change), and the text font, resolved once per density.
// Owned by whoever composes the frames; nothing in it changes what a frame shows.
struct FrameCache {
  struct Strip {
    QImage frame;
    std::vector<Span> ink;  // per row, where it is not white
  };
  struct Shrunk {
    qint64 key = 0;               // the narrow tile's cache key; rebuilt tiles start afresh
    std::vector<Strip> byHeight;  // index: strip height
  };
  Pattern pattern;
  QImage wood;  // the texture resampled to the density of `background`
  QImage background;
  qint64 textureKey = 0;
  Density backgroundDensity;
  std::array<Shrunk, kLetters> shrunk;
  std::optional<QFont> font;
};

// Makes `frame` a frame buffer for a paint box of `logical` pixels on a screen
// of ratio `density`, tagged with that ratio, and draws built tiles anew when
// they were made for another ratio. Keeps both when they already fit.
void prepareForDensity(QImage& frame, Tiles& tiles, QSize logical, qreal density);

// Draws the whole frame into `frame` (Format_RGB32, the paint box's size times
// its device pixel ratio, tagged with that ratio) and rebuilds state.entryRow
// and state.exitRow. Reads positions and turnOffsets. The picture is laid out
// in the logical pixels of frame's size divided by its ratio, and composed on
// its device pixels.
void compose(QImage& frame, const FrameInputs& inputs, State& state, FrameCache& cache);

}  // namespace zw
