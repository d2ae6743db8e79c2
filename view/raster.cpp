// Contents: spans of the stretching rule; the pattern; fills; the AND copies.
#include "view/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zw {

namespace {

// Rows are addressed through the buffer start and the line pitch: scanLine()
// checks for sharing on every call, which shows in a loop run 15 000 times a frame.
struct Target {
  uchar* bits;
  qsizetype pitch;
  int width;
  int height;

  explicit Target(QImage& image)
      : bits(image.bits()), pitch(image.bytesPerLine()), width(image.width()), height(image.height()) {}
  QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits + y * pitch); }
};

Rect clipped(Rect r, int width, int height) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

// Both copies read 32-bit pixels; anything else is converted once (a shallow
// copy when it already fits).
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

void Pattern::prepare(const QImage& texture, int width) {
  if (texture.isNull() || width <= 0) {
    rows_ = QImage();
    key_ = 0;
    width_ = -1;
    return;
  }
  if (!rows_.isNull() && texture.cacheKey() == key_ && width == width_) return;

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
}

const QRgb* Pattern::row(int y) const { return reinterpret_cast<const QRgb*>(rows_.constScanLine(y % rows_.height())); }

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

void andBlit(QImage& target, Rect targetRect, const QImage& source, Rect window) {
  const int nWidth = targetRect.width();
  const int nHeight = std::abs(targetRect.height());
  const int sWidth = window.width();
  const int sHeight = window.height();
  if (nWidth <= 0 || nHeight == 0 || sWidth <= 0 || sHeight <= 0 || target.isNull()) return;

  const QImage q = as32Bit(source);
  const bool mirrored = targetRect.bottom < targetRect.top;
  const int top = std::min(targetRect.top, targetRect.bottom);
  const int x0 = std::max(targetRect.left, 0);
  const int x1 = std::min(targetRect.right, target.width());
  if (x0 >= x1) return;

  // Source columns per target column, cut to the source picture: what lies
  // beyond it is white and would change nothing.
  std::vector<Span> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Span s = span(x - targetRect.left, nWidth, sWidth);
    s.begin = std::max(s.begin + window.left, 0);
    s.end = std::min(s.end + window.left, q.width());
    columns[static_cast<std::size_t>(x - x0)] = s;
  }

  const Target z(target);
  for (int j = 0; j < nHeight; ++j) {
    const int y = top + j;
    if (y < 0 || y >= z.height) continue;
    const Span rows = span(mirrored ? nHeight - 1 - j : j, nHeight, sHeight);
    const int sy0 = std::max(rows.begin + window.top, 0);
    const int sy1 = std::min(rows.end + window.top, q.height());
    QRgb* d = z.row(y);
    for (int x = x0; x < x1; ++x) {
      const Span& s = columns[static_cast<std::size_t>(x - x0)];
      QRgb anded = kWhite;
      for (int sy = sy0; sy < sy1; ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(q.constScanLine(sy));
        for (int sx = s.begin; sx < s.end; ++sx) anded &= row[sx];
      }
      d[x] &= anded;
    }
  }
}

void andBlitVertical(QImage& target, int left, int top, int bottom, const QImage& source) {
  const int nHeight = std::abs(bottom - top);
  const int sHeight = source.height();
  if (nHeight == 0 || sHeight <= 0 || source.width() <= 0 || target.isNull()) return;

  const QImage converted = source.depth() == 32 ? QImage() : as32Bit(source);
  const QImage& q = converted.isNull() ? source : converted;
  const bool mirrored = bottom < top;
  const int first = std::min(top, bottom);
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + q.width(), target.width());
  if (x0 >= x1) return;
  const int n = x1 - x0;
  const uchar* qBits = q.constBits();
  const qsizetype qPitch = q.bytesPerLine();

  const Target z(target);
  const int j0 = std::max(0, -first);
  const int j1 = std::min(nHeight, z.height - first);
  for (int j = j0; j < j1; ++j) {
    const int k = mirrored ? nHeight - 1 - j : j;
    // A source as high as the strip gives one row per row.
    const Span rows = sHeight == nHeight ? Span{k, k + 1} : span(k, nHeight, sHeight);
    QRgb* __restrict d = z.row(first + j) + x0;
    for (int sy = rows.begin; sy < rows.end; ++sy) {
      const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + sy * qPitch) + (x0 - left);
      for (int i = 0; i < n; ++i) d[i] &= s[i];
    }
  }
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
  if (n == 0 || source.height() != n || static_cast<int>(ink.size()) != n || source.depth() != 32 || target.isNull()) {
    andBlitVertical(target, left, top, bottom, source);
    return;
  }
  const bool mirrored = bottom < top;
  const int first = std::min(top, bottom);
  const int x0 = std::max(left, 0) - left;  // clip, in source columns
  const int x1 = std::min(left + source.width(), target.width()) - left;
  if (x0 >= x1) return;
  const uchar* qBits = source.constBits();
  const qsizetype qPitch = source.bytesPerLine();

  const Target z(target);
  const int j0 = std::max(0, -first);
  const int j1 = std::min(n, z.height - first);
  for (int j = j0; j < j1; ++j) {
    const int k = mirrored ? n - 1 - j : j;
    const Span& t = ink[static_cast<std::size_t>(k)];
    const int begin = std::max(t.begin, x0);
    const int end = std::min(t.end, x1);
    if (begin >= end) continue;
    QRgb* __restrict d = z.row(first + j) + left;
    const QRgb* __restrict s = reinterpret_cast<const QRgb*>(qBits + k * qPitch);
    for (int i = begin; i < end; ++i) d[i] &= s[i];
  }
}

}  // namespace zw
