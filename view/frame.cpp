// One frame of the cylinder, laid out in logical pixels and composed on the
// device pixels of its picture (see view/density.h).
//
// Contents:
//   the background  - white ground, axle and the 25 columns at rest; the same
//                     for every frame of a size, density and texture, so it is kept
//   the strips      - 15 rows per column, projected by a sine, ANDed in
//   the texts       - the two reading rows and their labels
//   compose         - the buffer for a density, and the order in which a
//                     frame is put together
#include "view/frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "model/geometry.h"
#include "view/fonts.h"
#include "view/raster.h"

namespace zw {

namespace {

// ---------------------------------------------------------------- the background

Rect axle(const Geometry& g) {
  return {g.margin / 2, g.axle - kAxleHalfHeight, g.width - g.margin / 2, g.axle + kAxleHalfHeight};
}

Rect column(const Geometry& g, int k) {
  return {g.margin + k * g.columnWidth, kMarginPixels, g.margin + (k + 1) * g.columnWidth, g.height - kMarginPixels};
}

// The axle first: the columns cover its middle and leave two stubs.
void paintBackground(QImage& frame, const Geometry& g, const Density& d, const Pattern& pattern) {
  frame.fill(kWhite);
  filledRect(frame, d.rect(axle(g)), kNavy, pattern, d.line());
  for (int k = 0; k < kDisks; ++k) filledRect(frame, d.rect(column(g, k)), kNavy, pattern, d.line());
}

// The wood at another density, resampled smoothly from three by three copies
// of itself: the filter then reads across each seam from the neighbouring
// copy, and the result repeats as seamlessly as the original.
QImage woodAtDensity(const QImage& texture, const Density& d) {
  if (d.ratio() == 1.0 || texture.isNull()) return texture;
  const QImage t = texture.convertToFormat(QImage::Format_RGB32);
  const int w = t.width();
  const int h = t.height();
  const int targetW = std::max(1, d.px(w));
  const int targetH = std::max(1, d.px(h));
  QImage threeByThree(3 * w, 3 * h, QImage::Format_RGB32);
  for (int y = 0; y < threeByThree.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(t.constScanLine(y % h));
    auto* row = reinterpret_cast<QRgb*>(threeByThree.scanLine(y));
    for (int i = 0; i < 3; ++i) std::memcpy(row + i * w, source, static_cast<std::size_t>(w) * sizeof(QRgb));
  }
  const QImage scaled = threeByThree.scaled(3 * targetW, 3 * targetH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return scaled.copy(targetW, targetH, targetW, targetH);
}

const QImage& background(FrameCache& v, const Geometry& g, const Density& d, QSize size, const QImage& texture) {
  if (v.background.size() != size || v.textureKey != texture.cacheKey() || v.backgroundDensity != d) {
    if (v.textureKey != texture.cacheKey() || v.backgroundDensity != d) v.wood = woodAtDensity(texture, d);
    v.pattern.prepare(v.wood, size.width());
    v.background = QImage(size, QImage::Format_RGB32);
    paintBackground(v.background, g, d, v.pattern);
    v.textureKey = texture.cacheKey();
    v.backgroundDensity = d;
  }
  return v.background;
}

void copyPixels(QImage& target, const QImage& source) {
  if (target.bytesPerLine() == source.bytesPerLine()) {
    std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    return;
  }
  const auto bytes = static_cast<std::size_t>(source.width()) * sizeof(QRgb);
  for (int y = 0; y < source.height(); ++y) std::memcpy(target.scanLine(y), source.constScanLine(y), bytes);
}

// ---------------------------------------------------------------- the strips

inline constexpr int kEdges = kBottomRow - kTopRow + 2;  // rows -7..7 and the bottom edge of row 7

// Row i spans the angles i*pi/14 - pi/28 to i*pi/14 + pi/28 on the cylinder,
// angle 0 facing the viewer; the sine puts it on the screen, rounded half to
// even. On a denser screen the sine is taken at the device's radius and centre,
// so the edges fall on device pixels, not on stretched logical ones.
// A column whose offset is no number draws none of its rows.
bool computeEdges(const Geometry& g, const Density& d, double turnOffset, std::array<int, kEdges>& edges) {
  const double radius = g.radius * d.ratio();
  const double middle = g.middle * d.ratio();
  for (int n = 0; n < kEdges; ++n) {
    const int i = kTopRow + n;
    const double theta = i * std::numbers::pi / 14.0 - std::numbers::pi / 28.0 + turnOffset;
    const double y = std::nearbyint(std::sin(theta) * radius + middle);
    if (!std::isfinite(y)) return false;
    edges[static_cast<std::size_t>(n)] = static_cast<int>(y);
  }
  return true;
}

// The narrow tile shrunk downwards into a strip by the AND rule. On a denser
// screen the tile's frame lines are `line` rows thick, and the shrink alone
// would thin them by each strip's own factor, so the separators would differ
// from row to row. So the outer line - 1 rows at each end are kept one to one
// and only the rows between are shrunk: the innermost line row still lands in
// the first and last shrunk row, and every strip shows its lines `line` rows
// thick. With lines one row thick this is the plain shrink.
void shrink(QImage& strip, const QImage& narrow, int line) {
  const int n = strip.height();
  const int s = narrow.height();
  const int w = strip.width();
  const int margin = line - 1;
  if (margin <= 0 || n <= 2 * margin || s <= 2 * margin) {
    andBlitVertical(strip, 0, 0, n, narrow);
    return;
  }
  andBlit(strip, {0, 0, w, margin}, narrow, {0, 0, w, margin});
  andBlit(strip, {0, margin, w, n - margin}, narrow, {0, margin, w, s - margin});
  andBlit(strip, {0, n - margin, w, n}, narrow, {0, s - margin, w, s});
}

const FrameCache::Strip& shrunk(FrameCache& v, const QImage& narrow, int line, char letter, int height) {
  FrameCache::Shrunk& g = v.shrunk[static_cast<std::size_t>(letter - 'A')];
  if (g.key != narrow.cacheKey()) {
    g.byHeight.clear();
    g.key = narrow.cacheKey();
  }
  if (static_cast<std::size_t>(height) >= g.byHeight.size()) g.byHeight.resize(static_cast<std::size_t>(height) + 1);
  FrameCache::Strip& strip = g.byHeight[static_cast<std::size_t>(height)];
  if (strip.frame.isNull()) {
    strip.frame = QImage(narrow.width(), height, QImage::Format_RGB32);
    strip.frame.fill(kWhite);
    shrink(strip.frame, narrow, line);
    strip.ink = inkPerRow(strip.frame);
  }
  return strip;
}

// The tile window (2, 0, 2a - 2, 2a) into the strip between x + 2 and the
// column's right edge - 2. Tiles made for this column width and density come
// shrunk across already; any others go through the general copy.
void strip(QImage& frame, FrameCache& v, const Geometry& g, const Density& d, int k, int top, int bottom,
           const Tiles& tiles, char letter) {
  const int a = g.columnWidth;
  const int left = d.px(g.margin + k * a + 2);
  const QImage& narrow = tiles.narrow(letter);
  if (top == bottom) return;
  if (tiles.columnWidth() == a && tiles.density() == d && !narrow.isNull()) {
    // Upside down is the same rows read backwards, so one cache serves both.
    const FrameCache::Strip& s = shrunk(v, narrow, d.line(), letter, std::abs(bottom - top));
    andBlitRows(frame, left, top, bottom, s.frame, s.ink);
  } else {
    andBlit(frame, {left, top, left + d.px(a - 4), bottom}, tiles.tile(letter), tileWindow(a, tiles.density()));
  }
}

// ---------------------------------------------------------------- the texts

// `y` is the top of the text's box; QPainter places text by its baseline.
void paintText(QPainter& painter, const QFontMetrics& fm, int x, int y, const QString& text) {
  painter.drawText(x, y + fm.ascent(), text);
}

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The frame's pixels as a picture of ratio 1, so that QPainter draws on device
// pixels and does not scale once more; no copy is made.
QImage devicePixels(QImage& frame) {
  return QImage(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(), frame.format());
}

// Rows centred on the middle, labels at the left edge of the cylinder, all
// placed by the height of one font, which is laid out at the device's size.
// The painter draws in opaque mode: each text first covers a white box as wide
// as its advance and as high as the font, so a label drawn later hides the
// row where they meet; ink an italic letter throws past its box lands on what
// lies there.
void paintTexts(QImage& frame, const Geometry& g, const Density& d, const State& state, const FrameLabels& labels,
                FrameCache& cache) {
  const int pixel = d.fontPixels(kFrameFontPixels);
  if (!cache.font || cache.font->pixelSize() != pixel) cache.font = frameFont(pixel);
  QImage device = devicePixels(frame);
  QPainter painter(&device);
  painter.setFont(*cache.font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(QColor(kWhite));
  const QFontMetrics fm = painter.fontMetrics();
  const QString entryRow = latin1(state.entryRow);
  const QString exitRow = latin1(state.exitRow);
  const int h = fm.height();
  const int topY = d.px(kTextCentreOffset) - h / 2;
  const int bottomY = d.px(g.height - kTextCentreOffset) - h / 2;
  const int middle = d.px(g.width / 2);
  const int left = d.px(g.margin);

  painter.setPen(QColor(kBlack));
  paintText(painter, fm, middle - fm.horizontalAdvance(entryRow) / 2, topY, entryRow);
  paintText(painter, fm, middle - fm.horizontalAdvance(exitRow) / 2, bottomY, exitRow);
  painter.setPen(QColor(kBlue));
  paintText(painter, fm, left, topY, labels.entry);
  paintText(painter, fm, left, bottomY, labels.exit);
}

}  // namespace

// ---------------------------------------------------------------- compose

void prepareForDensity(QImage& frame, Tiles& tiles, QSize logical, qreal density) {
  const Density d(density);
  const QSize size(d.px(logical.width()), d.px(logical.height()));
  if (frame.size() != size || frame.format() != QImage::Format_RGB32 || Density(frame.devicePixelRatio()) != d) {
    frame = QImage(size, QImage::Format_RGB32);
    frame.setDevicePixelRatio(d.ratio());
  }
  if (tiles.built() && tiles.density() != d) tiles.build(tiles.columnWidth(), d.ratio());
}

void compose(QImage& frame, const FrameInputs& inputs, State& state, FrameCache& cache) {
  const Density d(frame.devicePixelRatio());
  const QSize logical = (QSizeF(frame.size()) / d.ratio()).toSize();
  const Geometry g = Geometry::forSize(logical.width(), logical.height());
  const bool hasPixels = !frame.isNull();
  if (hasPixels && frame.format() != QImage::Format_RGB32) {
    frame = QImage(frame.size(), QImage::Format_RGB32);
    frame.setDevicePixelRatio(d.ratio());
  }

  // The window repairs the field before it calls; an order that still is not
  // usable would address alphabets that do not exist, so it draws the default.
  const std::string_view diskOrder = usableDiskOrder(inputs.diskOrder) ? inputs.diskOrder : kDefaultDiskOrder;

  state.buildReadingRows(inputs.alphabets, diskOrder, inputs.shift);
  if (!hasPixels) return;
  copyPixels(frame, background(cache, g, d, frame.size(), inputs.texture));

  std::array<int, kEdges> atRest{};
  const bool atRestValid = computeEdges(g, d, 0.0, atRest);
  std::array<int, kEdges> turned{};
  for (int k = 0; k < kDisks; ++k) {
    const std::string_view alphabet = columnAlphabet(inputs.alphabets, diskOrder, k);
    const std::int32_t positions = state.positions[static_cast<std::size_t>(k)];
    const double offset = state.turnOffsets[static_cast<std::size_t>(k)];
    const bool visible = offset == 0.0 ? atRestValid : computeEdges(g, d, offset, turned);
    if (!visible) continue;
    const auto& edges = offset == 0.0 ? atRest : turned;

    for (int i = kTopRow; i <= kBottomRow; ++i) {
      const auto n = static_cast<std::size_t>(i - kTopRow);
      strip(frame, cache, g, d, k, edges[n], edges[n + 1], inputs.tiles, rowLetter(alphabet, positions, i));
    }
  }
  paintTexts(frame, g, d, state, inputs.labels, cache);
}

}  // namespace zw
