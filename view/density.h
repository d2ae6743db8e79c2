// Logical pixels onto the device pixels of a screen with ratio r. The rules of
// the cylinder (hit tests, rows, which half turns up) keep logical pixels; only
// the composition of a frame goes through here. At r = 1 every mapping is the
// identity, so a frame at r = 1 is exactly the logical one.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "view/raster.h"

namespace zw {

class Density {
public:
  explicit Density(qreal ratio = 1.0) : ratio_(ratio > 0 && std::isfinite(ratio) ? ratio : 1.0) {}

  qreal ratio() const { return ratio_; }

  // A logical position or length on the device, rounded half up as Qt rounds
  // widget geometry. Half up, unlike half to even, shifts with the value: an
  // edge and a point a whole logical pixel further keep their distance.
  int px(int logical) const { return static_cast<int>(std::floor(logical * ratio_ + 0.5)); }

  Rect rect(const Rect& r) const { return {px(r.left), px(r.top), px(r.right), px(r.bottom)}; }

  // A line one logical pixel thin: whole device pixels, never less than one,
  // so every line of a kind has one weight.
  int line() const { return std::max(1, px(1)); }

  // A font's pixel size on the device; the text is laid out at this size
  // rather than scaled, which keeps it sharp.
  int fontPixels(int pixel) const { return std::max(1, px(pixel)); }

  bool operator==(const Density&) const = default;

private:
  qreal ratio_;
};

}  // namespace zw
