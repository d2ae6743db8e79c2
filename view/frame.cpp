// One frame of the cylinder, laid out in logical pixels and composed on the
// device pixels of its picture (see view/density.h).
//
// Contents:
//   the background  - white ground, axle and the 25 columns at rest, drawn
//                     from the wood laid out once per width and density
//   the strips      - 15 rows per column, projected by a sine, ANDed in
//   the texts       - the two reading rows and their labels, in the margins
//                     above and below the cylinder, kept while they read the same
//   compose         - the buffer for a density, and the order in which a
//                     frame is put together
#include "view/frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "model/geometry.h"
#include "view/fonts.h"
#include "view/raster.h"

namespace zw {

namespace {

// ---------------------------------------------------------------- the background

Rect axle(const Geometry& g) {
  return {g.margin / 2, g.axle - kAxleHalfHeight, g.width - g.margin / 2, g.axle + kAxleHalfHeight};
}

// The device rows a frame draws the cylinder in: the columns, the axle and
// every row a strip can reach at any angle. Above and below lies white ground
// with the texts on it.
struct Rows {
  int top = 0;
  int bottom = 0;  // exclusive
};

// The columns side by side, on the device; empty where they leave no room.
Rect columnBlock(const Geometry& g, const Density& d) {
  if (g.columnWidth * d.ratio() < 1 || g.height - 2 * kMarginPixels <= 0) return {};
  return d.rect({g.margin, kMarginPixels, g.margin + g.disks * g.columnWidth, g.height - kMarginPixels});
}

Rows cylinderRows(const Geometry& g, const Density& d) {
  const Rect block = columnBlock(g, d);
  const Rect a = d.rect(axle(g));
  const double radius = g.radius * d.ratio();
  const double middle = g.middle * d.ratio();
  const int reachTop = static_cast<int>(std::nearbyint(middle - std::abs(radius)));
  const int reachBottom = static_cast<int>(std::nearbyint(middle + std::abs(radius)));
  Rows rows{std::min(a.top, reachTop), std::max(a.bottom, reachBottom)};
  if (block.height() > 0) rows = {std::min(rows.top, block.top), std::max(rows.bottom, block.bottom)};
  return rows;
}

// Rows `rows` of the background but for the columns: white round the block
// they fill edge to edge (so each pixel there is written once) and the axle,
// whose middle the columns then cover, leaving two stubs.
void paintGround(QImage& frame, const Geometry& g, const Density& d, const Pattern& pattern, const Rect& block,
                 Rows rows) {
  const int width = frame.width();
  if (block.width() <= 0 || block.height() <= 0) {
    fill(frame, {0, rows.top, width, rows.bottom}, kWhite);
  } else {
    fill(frame, {0, rows.top, width, std::min(block.top, rows.bottom)}, kWhite);
    fill(frame, {0, std::max(block.bottom, rows.top), width, rows.bottom}, kWhite);
    fill(frame, {0, block.top, block.left, block.bottom}, kWhite);
    fill(frame, {block.right, block.top, width, block.bottom}, kWhite);
  }
  filledRect(frame, d.rect(axle(g)), kNavy, pattern, d.line());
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

// The wood laid out for the frame's width, with the outlines between the
// columns of `block` drawn through it: a row of the block is then one copy.
// The axle takes the same rows; where they cross the block, the block covers
// them, and beyond it there are no outlines.
const Pattern& woodPattern(FrameCache& v, const Density& d, int width, const QImage& texture, const Rect& block,
                           std::span<const int> edges) {
  if (v.textureKey != texture.cacheKey() || v.woodDensity != d) {
    v.wood = woodAtDensity(texture, d);
    v.textureKey = texture.cacheKey();
    v.woodDensity = d;
  }
  const int line = d.line();
  const bool fresh = v.pattern.prepare(v.wood, width);
  const bool moved = v.outlined != block || v.outlineWidth != line;
  if (moved && !fresh) {
    v.pattern.prepare(QImage(), 0);  // rows without the old outlines
    v.pattern.prepare(v.wood, width);
  }
  if (fresh || moved) {
    for (const int edge : edges) {
      v.pattern.drawColumn(std::clamp(edge - line, block.left, block.right),
                           std::clamp(edge + line, block.left, block.right), kNavy);
    }
    v.outlined = block;
    v.outlineWidth = line;
  }
  return v.pattern;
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

// The wood of the columns in rows `rows`: per row, wood across the block, the
// outlines between the columns drawn through it already (woodPattern), or
// white with the outlines where there is no wood; the block's top and bottom
// lines navy.
void layWood(QImage& frame, const Density& d, const Pattern& pattern, const Rect& block, std::span<const int> edges,
             Rows rows) {
  const int line = d.line();
  const int left = std::max(block.left, 0);
  const int right = std::min(block.right, frame.width());
  const int top = std::max({rows.top, block.top, 0});
  const int bottom = std::min({rows.bottom, block.bottom, frame.height()});
  if (left >= right) return;
  const auto bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
  uchar* const bits = frame.bits();
  const qsizetype pitch = frame.bytesPerLine();
  for (int y = top; y < bottom; ++y) {
    QRgb* const row = reinterpret_cast<QRgb*>(bits + y * pitch);
    if (y < block.top + line || y >= block.bottom - line) {
      std::fill(row + left, row + right, kNavy);
    } else if (!pattern.empty()) {
      std::memcpy(row + left, pattern.row(y) + left, bytes);
    } else {
      std::fill(row + left, row + right, kWhite);
      for (const int edge : edges) {
        std::fill(row + std::clamp(edge - line, left, right), row + std::clamp(edge + line, left, right), kNavy);
      }
    }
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

// Where the texts stand, by the height of one font, which is laid out at the
// device's size: rows centred on the middle, labels at the left edge of the
// cylinder, the one pair above the cylinder, the other below.
struct TextPlaces {
  int height = 0;
  std::array<int, 2> top{};  // of each pair's box: above, below
  int middle = 0;
  int left = 0;
};

TextPlaces textPlaces(const Geometry& g, const Density& d, const QFontMetrics& fm) {
  const int h = fm.height();
  return {h,
          {d.px(kTextCentreOffset) - h / 2, d.px(g.height - kTextCentreOffset) - h / 2},
          d.px(g.width / 2),
          d.px(g.margin)};
}

const QFont& textFont(const Density& d, FrameCache& cache) {
  const int pixel = d.fontPixels(kFrameFontPixels);
  if (!cache.font || cache.font->pixelSize() != pixel) cache.font = frameFont(pixel);
  return *cache.font;
}

// The painter draws in opaque mode: each text first covers a white box as wide
// as its advance and as high as the font, so a label drawn later hides the row
// where they meet; ink an italic letter throws past its box lands on what lies
// there.
void startPainting(QPainter& painter, const QFont& font) {
  painter.setFont(font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(QColor(kWhite));
}

// A row of a set of more disks than the M-94 set's, which centred would run
// under its label: centred in the room between the label and the cylinder's
// right edge `right` instead, and set smaller where even that is too narrow,
// in the middle of the same box.
void paintLongRow(QPainter& painter, const TextPlaces& at, int top, const QString& row, const QString& label,
                  int right) {
  const QFontMetrics fm = painter.fontMetrics();
  const int left = at.left + fm.horizontalAdvance(label) + fm.averageCharWidth();
  const int advance = fm.horizontalAdvance(row);
  if (at.middle - advance / 2 >= left) {
    paintText(painter, fm, at.middle - advance / 2, top, row);
  } else if (advance <= right - left) {
    paintText(painter, fm, (left + right) / 2 - advance / 2, top, row);
  } else {
    const QFont font = painter.font();
    QFont smaller = font;
    smaller.setPixelSize(std::max(1, font.pixelSize() * (right - left) / advance));
    painter.setFont(smaller);
    const QFontMetrics small = painter.fontMetrics();
    paintText(painter, small, left, top + (fm.height() - small.height()) / 2, row);
    painter.setFont(font);
  }
}

// A row and its label at `top`, the row centred: the row first, so the label
// hides it where they meet. `right`: the right edge of the cylinder.
void paintPair(QPainter& painter, const TextPlaces& at, int top, const QString& row, const QString& label, int right) {
  const QFontMetrics fm = painter.fontMetrics();
  painter.setPen(QColor(kBlack));
  if (row.size() > kDisks) {
    paintLongRow(painter, at, top, row, label, right);
  } else {
    paintText(painter, fm, at.middle - fm.horizontalAdvance(row) / 2, top, row);
  }
  painter.setPen(QColor(kBlue));
  paintText(painter, fm, at.left, top, label);
}

// All four texts over whatever the frame holds: for a picture too small for
// margins of white round the cylinder.
void paintTexts(QImage& frame, const Geometry& g, const Density& d, const State& state, const FrameLabels& labels,
                FrameCache& cache) {
  QImage device = devicePixels(frame);
  QPainter painter(&device);
  startPainting(painter, textFont(d, cache));
  const TextPlaces at = textPlaces(g, d, painter.fontMetrics());
  const QString entryRow = latin1(state.entryRow);
  const QString exitRow = latin1(state.exitRow);
  const QFontMetrics fm = painter.fontMetrics();
  painter.setPen(QColor(kBlack));
  paintText(painter, fm, at.middle - fm.horizontalAdvance(entryRow) / 2, at.top[0], entryRow);
  paintText(painter, fm, at.middle - fm.horizontalAdvance(exitRow) / 2, at.top[1], exitRow);
  painter.setPen(QColor(kBlue));
  paintText(painter, fm, at.left, at.top[0], labels.entry);
  paintText(painter, fm, at.left, at.top[1], labels.exit);
}

// The rows of a margin its texts can throw ink into: their box, and a quarter
// of its height to spare above and below.
Rows inkRows(const TextPlaces& at, int top, Rows margin) {
  const int room = at.height / 4;
  return {std::max(margin.top, top - room), std::min(margin.bottom, top + at.height + room)};
}

void copyRows(QImage& target, int targetTop, const QImage& source, int sourceTop, int count) {
  const auto bytes = static_cast<std::size_t>(std::min(target.width(), source.width())) * sizeof(QRgb);
  for (int y = 0; y < count; ++y) {
    std::memcpy(target.scanLine(targetTop + y), source.constScanLine(sourceTop + y), bytes);
  }
}

// The margins above and below the cylinder, white with their texts: the rows
// of the texts copied from the cache while they read the same, else drawn and
// kept. False, with nothing drawn, when a margin is too narrow to hold its
// texts' boxes.
bool composeMargins(QImage& frame, const Geometry& g, const Density& d, const State& state, const FrameLabels& labels,
                    Rows cylinder, FrameCache& cache) {
  const QFont& font = textFont(d, cache);
  QImage device = devicePixels(frame);
  const TextPlaces at = textPlaces(g, d, QFontMetrics(font, &device));
  const int width = frame.width();
  const std::array<Rows, 2> margins{Rows{0, cylinder.top}, Rows{cylinder.bottom, frame.height()}};
  for (std::size_t i = 0; i < margins.size(); ++i) {
    if (at.top[i] < margins[i].top || at.top[i] + at.height > margins[i].bottom) return false;
  }
  const std::array<QString, 2> rows{latin1(state.entryRow), latin1(state.exitRow)};
  const std::array<const QString*, 2> texts{&labels.entry, &labels.exit};
  QPainter painter;
  for (std::size_t i = 0; i < margins.size(); ++i) {
    const Rows m = margins[i];
    const Rows ink = inkRows(at, at.top[i], m);
    fill(frame, {0, m.top, width, ink.top}, kWhite);
    fill(frame, {0, ink.bottom, width, m.bottom}, kWhite);
    FrameCache::Margin& kept = cache.margins[i];
    const bool same = kept.pixels.width() == width && kept.pixels.height() == ink.bottom - ink.top &&
                      kept.top == ink.top && kept.density == d && kept.row == rows[i] && kept.label == *texts[i];
    if (same) {
      copyRows(frame, ink.top, kept.pixels, 0, ink.bottom - ink.top);
      continue;
    }
    fill(frame, {0, ink.top, width, ink.bottom}, kWhite);
    if (!painter.isActive()) {
      painter.begin(&device);
      startPainting(painter, font);
    }
    // Only what is kept may be drawn, so that a frame drawn from the cache is
    // this one; the rows have room enough for any ink the texts throw.
    painter.setClipRect(0, ink.top, width, ink.bottom - ink.top);
    paintPair(painter, at, at.top[i], rows[i], *texts[i], d.px(g.margin + g.disks * g.columnWidth));
    // Into the kept picture where it has the size: a run at speed 0 draws
    // new rows every frame.
    if (kept.pixels.width() != width || kept.pixels.height() != ink.bottom - ink.top) {
      kept.pixels = QImage(width, ink.bottom - ink.top, QImage::Format_RGB32);
    }
    copyRows(kept.pixels, 0, frame, ink.top, ink.bottom - ink.top);
    kept.top = ink.top;
    kept.density = d;
    kept.row = rows[i];
    kept.label = *texts[i];
  }
  return true;
}

// A frame buffer, written whole by every frame. Where the kernel gives huge
// pages on request (Linux), it asks for them: the first frame then spares the
// kernel a fault for every 4 KiB page it touches, which on a virtual machine
// is most of what a first frame at 200 % costs. Only whole huge pages are
// asked for, so the buffer holds no more memory than its size.
QImage frameBuffer(QSize size) {
#ifdef __linux__
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const qsizetype pitch = static_cast<qsizetype>(size.width()) * 4;
  const auto bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(std::max(size.height(), 0));
  void* pixels = nullptr;
  if (!size.isEmpty() && bytes >= kHugePage && posix_memalign(&pixels, kHugePage, bytes) == 0) {
    madvise(pixels, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
    return QImage(
        static_cast<uchar*>(pixels), size.width(), size.height(), pitch, QImage::Format_RGB32,
        [](void* buffer) { std::free(buffer); }, pixels);
  }
#endif
  return QImage(size, QImage::Format_RGB32);
}

}  // namespace

// ---------------------------------------------------------------- compose

void prepareForDensity(QImage& frame, Tiles& tiles, QSize logical, qreal density) {
  const Density d(density);
  const QSize size(d.px(logical.width()), d.px(logical.height()));
  if (frame.size() != size || frame.format() != QImage::Format_RGB32 || Density(frame.devicePixelRatio()) != d) {
    frame = frameBuffer(size);
    frame.setDevicePixelRatio(d.ratio());
  }
  if (tiles.built() && tiles.density() != d) tiles.build(tiles.columnWidth(), d.ratio());
}

void compose(QImage& frame, const FrameInputs& inputs, State& state, FrameCache& cache) {
  const Density d(frame.devicePixelRatio());
  const QSize logical = (QSizeF(frame.size()) / d.ratio()).toSize();
  // The window repairs the field before it calls; an order that still is not
  // usable would address alphabets that do not exist, so it draws the default.
  Columns ofOrder;
  if (inputs.columns == nullptr) {
    ofOrder = columnsOf(inputs.alphabets, usableDiskOrder(inputs.diskOrder) ? inputs.diskOrder : kDefaultDiskOrder);
  }
  const Columns& columns = inputs.columns != nullptr ? *inputs.columns : ofOrder;
  const Geometry g = Geometry::forSize(logical.width(), logical.height(), columns.count);
  const bool hasPixels = !frame.isNull();
  if (hasPixels && frame.format() != QImage::Format_RGB32) {
    frame = QImage(frame.size(), QImage::Format_RGB32);
    frame.setDevicePixelRatio(d.ratio());
  }

  state.buildReadingRows(columns, inputs.shift);
  if (!hasPixels) return;
  const Rect block = columnBlock(g, d);
  std::array<int, kMostSetDisks + 1> edgeArray{};
  const std::span<int> columnEdges(edgeArray.data(), static_cast<std::size_t>(columns.count) + 1);
  for (int k = 0; k <= columns.count; ++k)
    columnEdges[static_cast<std::size_t>(k)] = d.px(g.margin + k * g.columnWidth);
  const Pattern& pattern = woodPattern(cache, d, frame.width(), inputs.texture, block, columnEdges);
  const Rows cylinder = cylinderRows(g, d);
  const bool inMargins =
      cylinder.top < cylinder.bottom && composeMargins(frame, g, d, state, inputs.labels, cylinder, cache);
  const Rows ground = inMargins ? cylinder : Rows{0, frame.height()};
  paintGround(frame, g, d, pattern, block, ground);
  layWood(frame, d, pattern, block, columnEdges, ground);

  std::array<int, kEdges> atRest{};
  const bool atRestValid = computeEdges(g, d, 0.0, atRest);
  std::array<int, kEdges> turned{};
  for (int k = 0; k < columns.count; ++k) {
    const std::string_view alphabet = columns.alphabet(k);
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
  if (!inMargins) paintTexts(frame, g, d, state, inputs.labels, cache);
}

}  // namespace zw
