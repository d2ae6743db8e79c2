#include "tools/image_formats.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace zw::tools {
namespace {

// ---- colour reduction ------------------------------------------------------

struct Colour {
  std::array<int, 3> k;  // r, g, b
  long count;
};

struct Box {
  std::vector<int> colours;  // indices into the list of distinct colours

  int widestChannel(const std::vector<Colour>& distinct, int* span) const {
    int bestChannel = 0;
    *span = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (int i : colours) {
        lo = std::min(lo, distinct[i].k[c]);
        hi = std::max(hi, distinct[i].k[c]);
      }
      if (hi - lo > *span) {
        *span = hi - lo;
        bestChannel = c;
      }
    }
    return bestChannel;
  }
};

// ---- little-endian output --------------------------------------------------

void u8(QByteArray& a, unsigned v) { a.append(static_cast<char>(v & 0xff)); }
void u16(QByteArray& a, unsigned v) {
  u8(a, v);
  u8(a, v >> 8);
}
void u32(QByteArray& a, std::uint32_t v) {
  u16(a, v & 0xffff);
  u16(a, v >> 16);
}

int rowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

void infoHeader(QByteArray& a, int width, int height, int imageBytes) {
  u32(a, 40);
  u32(a, static_cast<std::uint32_t>(width));
  u32(a, static_cast<std::uint32_t>(height));
  u16(a, 1);  // planes
  u16(a, 8);  // bits per pixel
  u32(a, 0);  // BI_RGB
  u32(a, static_cast<std::uint32_t>(imageBytes));
  u32(a, 2835);  // 72 dpi
  u32(a, 2835);
  u32(a, 256);  // colours in the table
  u32(a, 0);    // all important
}

void colourTable(QByteArray& a, const std::vector<Rgb>& palette) {
  for (int i = 0; i < 256; ++i) {
    const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
    u8(a, c.b);
    u8(a, c.g);
    u8(a, c.r);
    u8(a, 0);
  }
}

void indexRows(QByteArray& a, const IndexedImage& image) {
  const int length = rowBytes(image.width, 8);
  for (int y = image.height - 1; y >= 0; --y) {
    const auto* row = image.pixel.data() + static_cast<std::size_t>(y) * image.width;
    a.append(reinterpret_cast<const char*>(row), image.width);
    for (int p = image.width; p < length; ++p) u8(a, 0);
  }
}

// The 8-bit image of an icon: palette entry 0 is black and stands under every
// transparent pixel, so that the XOR image adds nothing where the mask lets
// the background through.
QByteArray icoIndexedImage(const QImage& image) {
  const int w = image.width(), h = image.height();
  std::vector<Rgb> opaque;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) >= 128)
        opaque.push_back({static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                          static_cast<std::uint8_t>(qBlue(p))});
    }
  IndexedImage part = quantise(opaque, static_cast<int>(opaque.size()), opaque.empty() ? 0 : 1, 255);

  IndexedImage full{w, h, {Rgb{}}, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 0)};
  full.palette.insert(full.palette.end(), part.palette.begin(), part.palette.end());
  std::size_t n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (qAlpha(image.pixel(x, y)) >= 128) full.pixel[static_cast<std::size_t>(y) * w + x] = part.pixel[n++] + 1;

  const int maskRowBytes = rowBytes(w, 1);
  QByteArray a;
  infoHeader(a, w, 2 * h, (rowBytes(w, 8) + maskRowBytes) * h);  // height counts XOR and AND image
  colourTable(a, full.palette);
  indexRows(a, full);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(maskRowBytes, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    a.append(row);
  }
  return a;
}

QByteArray png(const QImage& image) {
  QByteArray a;
  QBuffer buffer(&a);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return a;
}

}  // namespace

IndexedImage quantise(const std::vector<Rgb>& colours, int width, int height, int maxColours) {
  if (static_cast<long>(colours.size()) != static_cast<long>(width) * height || maxColours < 1 || maxColours > 256)
    throw std::invalid_argument("quantize: size or colour count out of range");

  std::map<std::uint32_t, long> counts;
  for (const Rgb& c : colours) ++counts[(c.r << 16) | (c.g << 8) | c.b];
  std::vector<Colour> distinct;
  std::map<std::uint32_t, int> indexOf;
  for (const auto& [key, count] : counts) {
    indexOf[key] = static_cast<int>(distinct.size());
    distinct.push_back(
        {{static_cast<int>(key >> 16), static_cast<int>((key >> 8) & 0xff), static_cast<int>(key & 0xff)}, count});
  }

  std::vector<Box> boxes;
  if (!distinct.empty()) {
    boxes.push_back({});
    for (int i = 0; i < static_cast<int>(distinct.size()); ++i) boxes[0].colours.push_back(i);
  }
  while (static_cast<int>(boxes.size()) < maxColours) {
    int best = -1, bestSpan = 0, channel = 0;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      int span = 0;
      const int c = boxes[i].widestChannel(distinct, &span);
      if (span > bestSpan) {
        best = i;
        bestSpan = span;
        channel = c;
      }
    }
    if (best < 0) break;  // every box holds one colour only
    auto& f = boxes[best].colours;
    std::stable_sort(f.begin(), f.end(), [&](int a, int b) { return distinct[a].k[channel] < distinct[b].k[channel]; });
    long total = 0;
    for (int i : f) total += distinct[i].count;
    // Cut after the weighted median, but never leave a side empty.
    std::size_t cut = 1;
    long soFar = distinct[f[0]].count;
    while (cut < f.size() - 1 && 2 * soFar < total) soFar += distinct[f[cut++]].count;
    Box right{std::vector<int>(f.begin() + static_cast<long>(cut), f.end())};
    f.resize(cut);
    boxes.push_back(std::move(right));
  }

  IndexedImage image{width, height, {}, {}};
  std::vector<int> boxOf(distinct.size());
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    std::array<long, 3> sum{};
    long count = 0;
    for (int i : boxes[k].colours) {
      for (int c = 0; c < 3; ++c) sum[c] += distinct[i].k[c] * distinct[i].count;
      count += distinct[i].count;
      boxOf[i] = static_cast<int>(k);
    }
    auto mean = [&](int c) { return static_cast<std::uint8_t>((sum[c] + count / 2) / count); };
    image.palette.push_back({mean(0), mean(1), mean(2)});
  }
  image.pixel.reserve(colours.size());
  for (const Rgb& c : colours)
    image.pixel.push_back(static_cast<std::uint8_t>(boxOf[indexOf[(c.r << 16) | (c.g << 8) | c.b]]));
  return image;
}

QByteArray bmp8(const IndexedImage& image) {
  if (image.palette.size() > 256 || image.pixel.size() != static_cast<std::size_t>(image.width) * image.height)
    throw std::invalid_argument("bmp8: inconsistent picture");
  const int imageBytes = rowBytes(image.width, 8) * image.height;
  const int offset = 14 + 40 + 256 * 4;
  QByteArray a;
  a.append("BM");
  u32(a, static_cast<std::uint32_t>(offset + imageBytes));
  u32(a, 0);  // two reserved words
  u32(a, offset);
  infoHeader(a, image.width, image.height, imageBytes);
  colourTable(a, image.palette);
  indexRows(a, image);
  return a;
}

QByteArray ico(const std::vector<IcoImage>& images) {
  std::vector<QByteArray> data;
  for (const IcoImage& b : images) {
    const QImage argb = b.image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() < 1 || argb.width() > 256 || argb.height() < 1 || argb.height() > 256)
      throw std::invalid_argument("ico: an image must be 1 to 256 pixels each way");
    data.push_back(b.asPng ? png(argb) : icoIndexedImage(argb));
  }
  QByteArray a;
  u16(a, 0);
  u16(a, 1);  // icon, not cursor
  u16(a, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QImage& b = images[i].image;
    u8(a, b.width() == 256 ? 0 : b.width());  // 0 stands for 256
    u8(a, b.height() == 256 ? 0 : b.height());
    u8(a, 0);  // 0: 256 colours or more
    u8(a, 0);
    u16(a, 1);
    u16(a, images[i].asPng ? 32 : 8);
    u32(a, static_cast<std::uint32_t>(data[i].size()));
    u32(a, offset);
    offset += static_cast<std::uint32_t>(data[i].size());
  }
  for (const QByteArray& d : data) a.append(d);
  return a;
}

}  // namespace zw::tools
