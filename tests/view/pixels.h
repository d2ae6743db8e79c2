// Pixels for the view's tests: a white picture to draw on, and a pixel read
// as an opaque colour, whatever the picture's format keeps in its alpha.
#pragma once

#include <QImage>

#include "view/raster.h"

namespace zw::test {

inline QImage white(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kWhite);
  return image;
}

inline QRgb px(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace zw::test
