// Pixel work on 32-bit pictures: solid and pattern fills, the outlined filled
// rectangle, and the stretching copies that AND their source into the target.
// Plain loops over the pixel buffer; text is left to QPainter, geometry to the caller.
//
// Every call takes its target first and clips to it; the three AND copies share
// one recipe for clipping and for a target placed upside down. Reads outside a
// source picture count as white, which leaves an AND target unchanged.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace zw {

inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kBlack = 0xFF000000u;
inline constexpr QRgb kMaroon = 0xFF800000u;  // maroon: the tiles' frame lines
inline constexpr QRgb kNavy = 0xFF000080u;    // navy: axle and column outlines
inline constexpr QRgb kBlue = 0xFF0000FFu;    // the labels

// (left, top, right, bottom); right and bottom are exclusive. A copy's target
// may have bottom above top, which means "upside down".
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// The source range that target pixel j of n takes from a source of s pixels:
// [floor(j*s/n), floor((j+1)*s/n)), widened to one pixel where that is empty
// (only when enlarging). All pixels of the range are ANDed together, so when
// shrinking every source pixel lands in exactly one target pixel and a line
// one pixel thin, dark on light, survives.
struct Span {
  int begin = 0;
  int end = 0;  // exclusive
};
Span span(int j, int n, int s);

// A fill pattern repeating over the whole plane from the target's top-left
// corner: target pixel (x, y) takes pattern pixel (x mod w, y mod h). The rows
// are laid out once to the target's width, so a fill is a copy per row.
// An empty pattern fills white.
class Pattern {
public:
  // Lays the pattern out for targets `width` pixels wide; does nothing when
  // it already is, for this picture (by its cache key) and this width. True
  // when it laid the rows out anew.
  bool prepare(const QImage& texture, int width);
  // Columns left..right of every row in one colour, as lines drawn through
  // the pattern wherever it is used; until the rows are laid out anew.
  void drawColumn(int left, int right, QRgb colour);
  bool empty() const { return rows_.isNull(); }
  // Pattern row for target row y >= 0; holds at least `width` pixels. Read
  // for every row of every column, so it goes by the buffer's start and pitch.
  const QRgb* row(int y) const { return reinterpret_cast<const QRgb*>(bits_ + (y % height_) * pitch_); }

private:
  qint64 key_ = 0;
  int width_ = -1;
  QImage rows_;  // width x texture height, RGB32
  const uchar* bits_ = nullptr;
  qsizetype pitch_ = 0;
  int height_ = 1;
};

void fill(QImage& target, Rect r, QRgb colour);
void fillPattern(QImage& target, Rect r, const Pattern& pattern);

// The pen on the outermost `line` pixels of each side (for one pixel: x = left,
// x = right - 1, y = top, y = bottom - 1), the pattern inside.
void filledRect(QImage& target, Rect r, QRgb pen, const Pattern& pattern, int line = 1);

// Stretches the window `window` of `source` into `targetRect` of `target`,
// storing source AND target. Both axes follow `span`. A target with bottom
// above top gets the window upside down between the two rows; an empty or
// negative width draws nothing. `source` may have any format; one without
// 32-bit pixels is converted for the call.
void andBlit(QImage& target, Rect targetRect, const QImage& source, Rect window);

// The same for a source exactly as wide as the target strip, as a narrow tile
// is: only rows are combined. The strip is `source.width()` pixels wide from
// x = left, rows top..bottom (upside down when bottom lies above top).
void andBlitVertical(QImage& target, int left, int top, int bottom, const QImage& source);

// For a source ANDed in many times: per row, the columns that hold anything
// but white ({0, 0} for a white row). Only those can change a target.
std::vector<Span> inkPerRow(const QImage& source);

// andBlitVertical for a source exactly as high as the strip (one row per row),
// ANDing each row only over its columns in `ink`, from inkPerRow. Any other
// source, or ink of another height, goes through andBlitVertical.
void andBlitRows(QImage& target, int left, int top, int bottom, const QImage& source, const std::vector<Span>& ink);

}  // namespace zw
