// The two picture formats whose exact bytes matter to us, written by hand: an
// uncompressed 8-bit BMP for the wood and a Windows icon for the program file.
// Qt would write both, but not with the colour table and mask laid out as needed.
// Also the colour reduction both need. Drawing the pictures is left to wood and star.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace zw::tools {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture of at most 256 colours: one palette index a pixel, rows top down.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixel;
};

// Median cut: the box of the colour cube with the widest channel is split at
// the pixel-weighted median of that channel, until there are `maxColours` boxes
// or every box holds one colour; each pixel gets its box's mean colour. Every palette entry is in use. Deterministic
// for equal input.
IndexedImage quantise(const std::vector<Rgb>& colours, int width, int height, int maxColours);

// BITMAPFILEHEADER + BITMAPINFOHEADER + 256 palette entries (unused ones black)
// + rows bottom up, each padded to 4 bytes; no compression.
QByteArray bmp8(const IndexedImage& image);

// One image of an icon file: either an 8-bit image with a 256-entry colour table
// and a 1-bit transparency mask, or a 32-bit PNG stored whole.
struct IcoImage {
  QImage image;  // any format; converted to ARGB32
  bool asPng = false;
};

// ICONDIR, one ICONDIRENTRY per image, then the images in the same order.
// In the 8-bit images a pixel is opaque when its alpha is at least 128.
QByteArray ico(const std::vector<IcoImage>& images);

}  // namespace zw::tools
