// Frame composition: one complete picture of the cylinder, drawn into a
// QImage of 32-bit pixels from the state, the letter tiles (view/tiles.h) and
// the wood. Reading the fields, repairing the disk order and putting the
// picture on the screen are left to the window.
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
#include "view/tiles.h"

namespace zw {

// The words beside the two reading rows, in the window's language.
struct FrameLabels {
  QString entry;  // above the cylinder, before the entry row
  QString exit;   // below it, before the exit row
};

// What one frame reads besides the state, as frameSettings reads the fields;
// an order that is not usable (25 disk letters) draws the default order.
struct FrameInputs {
  const Alphabets& alphabets;
  std::string_view diskOrder;
  std::int64_t shift;  // as effectiveShift gives it: raised by 26 once when the code is negative
  const Tiles& tiles;
  const QImage& texture;  // the wood, any format; repeats every 96 logical pixels
  const FrameLabels& labels;
  // The columns of a set of disks, in place of `alphabets` and `diskOrder`.
  const Columns* columns = nullptr;
};

// A frame of the program's own disks, as the fields ask for it.
inline FrameInputs frameInputs(const FrameSettings& settings, const Tiles& tiles, const QImage& texture,
                               const FrameLabels& labels) {
  return {diskAlphabets(), settings.diskOrder, settings.shift, tiles, texture, labels};
}

// A frame of any set's disks, as cylinderSettings reads the fields.
inline FrameInputs frameInputs(const CylinderSettings& settings, const Tiles& tiles, const QImage& texture,
                               const FrameLabels& labels) {
  return {diskAlphabets(), kDefaultDiskOrder, settings.shift, tiles, texture, labels, &settings.columns};
}

// What frames keep between them so that one costs a few fills: the wood at
// the frame's density, laid out as rows the frame's width with the columns'
// outlines drawn through them, each letter's narrow tile shrunk to every
// strip height met so far (with the columns of each row that are not white,
// the only ones an AND can change), the text font, resolved once per density,
// and the texts last drawn in the margins above and below the cylinder, which
// a frame copies while its rows and labels read the same (they change once a
// step, a frame comes every sixtieth of a second). Owned by whoever composes
// the frames; nothing in it changes what a frame shows.
struct FrameCache {
  struct Strip {
    QImage frame;
    std::vector<Span> ink;  // per row, where it is not white
  };
  struct Shrunk {
    qint64 key = 0;               // the narrow tile's cache key; rebuilt tiles start afresh
    std::vector<Strip> byHeight;  // index: strip height
  };
  // The rows of a margin that hold its texts, as last drawn, with what they
  // were drawn from; the rest of the margin is plain white.
  struct Margin {
    QImage pixels;  // the frame's width
    int top = 0;    // the frame row of pixels' first row
    Density density;
    QString row;
    QString label;
  };
  Pattern pattern;
  Rect outlined;  // the block of columns whose outlines `pattern` holds
  int outlineWidth = 0;
  QImage wood;  // the texture resampled to `woodDensity`
  qint64 textureKey = 0;
  Density woodDensity;
  std::array<Shrunk, kLetters> shrunk;
  std::optional<QFont> font;
  std::array<Margin, 2> margins;  // above the cylinder, below it
};

// Makes `frame` a frame buffer for a paint box of `logical` pixels on a screen
// of ratio `density`, tagged with that ratio, and draws built tiles anew when
// they were made for another ratio. Keeps both when they already fit.
void prepareForDensity(QImage& frame, Tiles& tiles, QSize logical, qreal density);

// Draws the whole frame into `frame` (Format_RGB32, the paint box's size times
// its device pixel ratio, tagged with that ratio; a frame of another format is
// replaced by one in RGB32, a null frame gets no pixels) and rebuilds
// state.entryRow and state.exitRow. Reads positions and turnOffsets. The
// picture is laid out in the logical pixels of frame's size divided by its
// ratio, and composed on its device pixels.
void compose(QImage& frame, const FrameInputs& inputs, State& state, FrameCache& cache);

}  // namespace zw
