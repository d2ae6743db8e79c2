// Contents: spans of the stretching rule; the pattern; fills; the AND copies
// and the one clipping recipe they share.
#include "view/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zw {

namespace {

// Rows are addressed through the buffer start and the line pitch: scanLine()
// checks for sharing on every call, which shows when it runs for every row of
// every strip, some ten thousand times a frame.
struct Target {
  uchar* bits;
  qsizetype pitch;

  explicit Target(QImage& image) : bits(image.bits()), pitch(image.bytesPerLine()) {}
  QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits + y * pitch); }
};

Rect clipped(Rect r, int width, int height) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

// The copies and inkPerRow read 32-bit pixels; a source in any other format is
// converted for the call (a shallow copy when it already fits).
QImage as32Bit(const QImage& image) {
  const auto f = image.format();
  if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) return image;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Span span(int j, int n, int s) {
  Span sp;
  sp.begin = static_cast<int>(std::int64_t{j} * s / n);
  sp.end = static_cast<int>((std::int64_t{j} + 1) * s / n);
  if (sp.end <= sp.begin) sp.end = sp.begin + 1;
  return sp;
}

// ---------------------------------------------------------------- pattern

bool Pattern::prepare(const QImage& texture, int width) {
  if (texture.isNull() || width <= 0) {
    const bool had = !rows_.isNull();
    rows_ = QImage();
    key_ = 0;
    width_ = -1;
    bits_ = nullptr;
    return had;
  }
  if (!rows_.isNull() && texture.cacheKey() == key_ && width == width_) return false;

  const QImage t = texture.convertToFormat(QImage::Format_RGB32);
  const int tb = t.width();
  rows_ = QImage(width, t.height(), QImage::Format_RGB32);
  for (int y = 0; y < t.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(t.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(rows_.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = source[x % tb] | 0xFF000000u;
  }
  key_ = texture.cacheKey();
  width_ = width;
  bits_ = rows_.constBits();
  pitch_ = rows_.bytesPerLine();
  height_ = rows_.height();
  return true;
}

void Pattern::drawColumn(int left, int right, QRgb colour) {
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (rows_.isNull() || left >= right) return;
  fill(rows_, {left, 0, right, rows_.height()}, colour);
  bits_ = rows_.constBits();
}

// ---------------------------------------------------------------- fills

void fill(QImage& target, Rect r, QRgb colour) {
  r = clipped(r, target.width(), target.height());
  if (r.width() <= 0 || r.height() <= 0) return;
  const Target z(target);
  for (int y = r.top; y < r.bottom; ++y) std::fill_n(z.row(y) + r.left, r.width(), colour);
}

void fillPattern(QImage& target, Rect r, const Pattern& pattern) {
  if (pattern.empty()) {
    fill(target, r, kWhite);
    return;
  }
  r = clipped(r, target.width(), target.height());
  if (r.width() <= 0 || r.height() <= 0) return;
  const Target z(target);
  const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
  for (int y = r.top; y < r.bottom; ++y) std::memcpy(z.row(y) + r.left, pattern.row(y) + r.left, bytes);
}

void filledRect(QImage& target, Rect r, QRgb pen, const Pattern& pattern, int line) {
  if (r.width() <= 0 || r.height() <= 0) return;
  const int d = std::max(line, 1);
  fillPattern(target, {r.left + d, r.top + d, r.right - d, r.bottom - d}, pattern);
  fill(target, {r.left, r.top, r.right, r.top + d}, pen);
  fill(target, {r.left, r.bottom - d, r.right, r.bottom}, pen);
  fill(target, {r.left, r.top, r.left + d, r.bottom}, pen);
  fill(target, {r.right - d, r.top, r.right, r.bottom}, pen);
}

// ---------------------------------------------------------------- AND copies
//
// The three copies clip and turn upside down by one recipe: `land` puts the
// strip the caller placed the right way up and intersects it with the target,
// the copy returns at once when nothing is left, and `walkRows` walks the
// visible target rows by the pitch, telling each which strip row it shows.
// What a copy reads for a strip row is all that differs between them.

namespace {

// Where a strip lands in its target.
struct Landing {
  Rect visible;   // the target pixels it reaches
  int first = 0;  // target row of the strip's topmost row
  int height = 0;
  bool upsideDown = false;

  bool empty() const { return visible.width() <= 0 || visible.height() <= 0; }
  // The strip row, counted from the strip's own top as its source has it,
  // that target row y shows.
  int stripRow(int y) const {
    const int j = y - first;
    return upsideDown ? height - 1 - j : j;
  }
};

// `strip` as the caller placed it: upside down when bottom lies above top.
Landing land(const QImage& target, Rect strip) {
  Landing l;
  l.upsideDown = strip.bottom < strip.top;
  l.first = std::min(strip.top, strip.bottom);
  l.height = std::abs(strip.height());
  l.visible = clipped({strip.left, l.first, strip.right, l.first + l.height}, target.width(), target.height());
  return l;
}

// Calls row(pixels, k) for every visible target row, top down: `pixels` is the
// target row from x = 0, `k` the strip row it shows, counting down when the
// strip is upside down. Only for a landing that is not empty.
template <typename Row>
void walkRows(QImage& target, const Landing& l, Row&& row) {
  const Target z(target);
  const int step = l.upsideDown ? -1 : 1;
  int k = l.stripRow(l.visible.top);
  for (int y = l.visible.top; y < l.visible.bottom; ++y, k += step) row(z.row(y), k);
}

}  // namespace

void andBlit(QImage& target, Rect targetRect, const QImage& source, Rect window) {
  const Landing l = land(target, targetRect);
  const int sWidth = window.width();
  const int sHeight = window.height();
  if (l.empty() || sWidth <= 0 || sHeight <= 0) return;

  const QImage q = as32Bit(source);
  // Source columns per visible target column, cut to the source picture: what
  // lies beyond it is white and would change nothing.
  const int x0 = l.visible.left;
  const int x1 = l.visible.right;
  std::vector<Span> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Span s = span(x - targetRect.left, targetRect.width(), sWidth);
    s.begin = std::max(s.begin + window.left, 0);
    s.end = std::min(s.end + window.left, q.width());
    columns[static_cast<std::size_t>(x - x0)] = s;
  }

  walkRows(target, l, [&](QRgb* d, int k) {
    const Span rows = span(k, l.height, sHeight);
    const int sy0 = std::max(rows.begin + window.top, 0);
    const int sy1 = std::min(rows.end + window.top, q.height());
    for (int x = x0; x < x1; ++x) {
      const Span& s = columns[static_cast<std::size_t>(x - x0)];
      QRgb anded = kWhite;
      for (int sy = sy0; sy < sy1; ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(q.constScanLine(sy));
        for (int sx = s.begin; sx < s.end; ++sx) anded &= row[sx];
      }
      d[x] &= anded;
    }
  });
}

void andBlitVertical(QImage& target, int left, int top, int bottom, const QImage& source) {
  const Landing l = land(target, {left, top, left + source.width(), bottom});
  const int sHeight = source.height();
  if (l.empty() || sHeight <= 0) return;

  const QImage converted = source.depth() == 32 ? QImage() : as32Bit(source);
  const QImage& q = converted.isNull() ? source : converted;
  const uchar* qBits = q.constBits();
  const qsizetype qPitch = q.bytesPerLine();
  const int x0 = l.visible.left;
  const int n = l.visible.width();

  walkRows(target, l, [&](QRgb* row, int k) {
    // A source as high as the strip gives one row per row.
    const Span rows = sHeight == l.height ? Span{k, k + 1} : span(k, l.height, sHeight);
    QRgb* __restrict d = row + x0;
    for (int sy = rows.begin; sy < rows.end; ++sy) {
      const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + sy * qPitch) + (x0 - left);
      for (int i = 0; i < n; ++i) d[i] &= s[i];
    }
  });
}

std::vector<Span> inkPerRow(const QImage& source) {
  const QImage q = as32Bit(source);
  std::vector<Span> ink(static_cast<std::size_t>(q.height()));
  for (int y = 0; y < q.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    int begin = 0;
    int end = q.width();
    while (begin < end && (row[begin] | 0xFF000000u) == kWhite) ++begin;
    while (end > begin && (row[end - 1] | 0xFF000000u) == kWhite) --end;
    ink[static_cast<std::size_t>(y)] = begin < end ? Span{begin, end} : Span{};
  }
  return ink;
}

void andBlitRows(QImage& target, int left, int top, int bottom, const QImage& source, const std::vector<Span>& ink) {
  const int n = std::abs(bottom - top);
  if (source.height() != n || static_cast<int>(ink.size()) != n || source.depth() != 32) {
    andBlitVertical(target, left, top, bottom, source);
    return;
  }
  const Landing l = land(target, {left, top, left + source.width(), bottom});
  if (l.empty()) return;

  const uchar* qBits = source.constBits();
  const qsizetype qPitch = source.bytesPerLine();
  const int x0 = l.visible.left - left;  // the visible columns, in source columns
  const int x1 = l.visible.right - left;

  walkRows(target, l, [&](QRgb* row, int k) {
    const Span& t = ink[static_cast<std::size_t>(k)];
    const int begin = std::max(t.begin, x0);
    const int end = std::min(t.end, x1);
    if (begin >= end) return;
    QRgb* __restrict d = row + (left + begin);
    const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + k * qPitch) + begin;
    const int count = end - begin;
    for (int i = 0; i < count; ++i) d[i] &= s[i];
  });
}

}  // namespace zw
