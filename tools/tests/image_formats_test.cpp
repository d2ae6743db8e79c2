// The hand-written formats against Qt's own readers, and the bytes that Qt's
// readers forgive but other programs do not.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>

#include "tools/image_formats.h"

namespace zw::tools {
namespace {

std::uint32_t le32(const QByteArray& a, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(a[at + i]);
  return v;
}
std::uint32_t le16(const QByteArray& a, int at) {
  return static_cast<std::uint8_t>(a[at]) | (static_cast<std::uint8_t>(a[at + 1]) << 8);
}

// A picture whose every pixel tells where it sits, so a flipped or shifted row shows.
IndexedImage pattern(int width, int height) {
  IndexedImage b{width, height, {}, {}};
  for (int i = 0; i < 7; ++i)
    b.palette.push_back({static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(200 - 20 * i), 77});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.pixel.push_back(static_cast<std::uint8_t>((x + 3 * y) % 7));
  return b;
}

struct BmpCase {
  const char* name;
  int width, height, rowBytes;
};
void PrintTo(const BmpCase& f, std::ostream* os) { *os << f.name; }

class Bmp8 : public testing::TestWithParam<BmpCase> {};

TEST_P(Bmp8, HeaderRowsAndPaddingAsQtReadsThem) {
  const auto f = GetParam();
  const IndexedImage b = pattern(f.width, f.height);
  const QByteArray a = bmp8(b);

  ASSERT_EQ(a.size(), 14 + 40 + 1024 + f.rowBytes * f.height);
  EXPECT_EQ(a.left(2), QByteArray("BM"));
  EXPECT_EQ(le32(a, 2), static_cast<std::uint32_t>(a.size()));
  EXPECT_EQ(le32(a, 10), 14u + 40 + 1024);  // pixels start after the table
  EXPECT_EQ(le32(a, 14), 40u);
  EXPECT_EQ(static_cast<std::int32_t>(le32(a, 22)), f.height);  // positive: bottom up
  EXPECT_EQ(le16(a, 28), 8u);
  EXPECT_EQ(le32(a, 30), 0u);  // BI_RGB
  EXPECT_EQ(le32(a, 46), 256u);
  // The first stored row is the picture's last, and padding bytes are zero.
  const int pixel = 14 + 40 + 1024;
  EXPECT_EQ(static_cast<std::uint8_t>(a[pixel]), b.pixel[static_cast<std::size_t>(f.height - 1) * f.width]);
  for (int p = f.width; p < f.rowBytes; ++p) EXPECT_EQ(a[pixel + p], '\0');

  QImage q;
  ASSERT_TRUE(q.loadFromData(a, "BMP"));
  EXPECT_EQ(q.format(), QImage::Format_Indexed8);
  EXPECT_EQ(q.colorCount(), 256);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const Rgb c = b.palette[b.pixel[static_cast<std::size_t>(y) * f.width + x]];
      ASSERT_EQ(q.pixel(x, y), qRgb(c.r, c.g, c.b)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, Bmp8,
                         testing::Values(BmpCase{"one", 1, 2, 4}, BmpCase{"four", 4, 3, 4}, BmpCase{"five", 5, 3, 8},
                                         BmpCase{"texture", 96, 96, 96}, BmpCase{"seven", 7, 1, 8}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Quantise, KeepsEveryColourWhenFewerThanTheLimit) {
  const std::vector<Rgb> colours = {{1, 2, 3}, {200, 10, 10}, {1, 2, 3}, {0, 0, 255}, {200, 10, 10}, {9, 9, 9}};
  const IndexedImage b = quantise(colours, 3, 2, 16);
  EXPECT_EQ(b.palette.size(), 4u);
  for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(b.palette[b.pixel[i]], colours[i]) << i;
}

TEST(Quantise, ReducesAGradientToTheLimitWithEveryEntryUsedAndSmallError) {
  std::vector<Rgb> colours;
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k)
      colours.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(k)});
  const IndexedImage b = quantise(colours, 32, 32, 32);
  ASSERT_EQ(b.palette.size(), 32u);
  std::vector<bool> used(32, false);
  int largestError = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    used[b.pixel[i]] = true;
    largestError = std::max(largestError, std::abs(b.palette[b.pixel[i]].r - colours[i].r));
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
  // 256 red levels over 32 boxes: 8 levels a box, so no pixel is off by more than half a box.
  EXPECT_LE(largestError, 4);
}

TEST(Quantise, RefusesASizeThatDoesNotMatchThePixels) {
  EXPECT_THROW(quantise(std::vector<Rgb>(5), 2, 2, 16), std::invalid_argument);
  EXPECT_THROW(quantise(std::vector<Rgb>(4), 2, 2, 257), std::invalid_argument);
}

// A square of n pixels: transparent left half and a transparent row at the top,
// a few solid colours elsewhere, and one half-transparent column that counts as opaque.
QImage icoPattern(int n) {
  QImage b(n, n, QImage::Format_ARGB32);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (x < n / 2 || y == 0)
        b.setPixel(x, y, qRgba(0, 0, 0, 0));
      else if (x == n / 2)
        b.setPixel(x, y, qRgba(250, 140, 20, 130));
      else
        b.setPixel(x, y, qRgba(40 * (y % 5), 100 + x % 3, 20, 255));
    }
  return b;
}

TEST(Ico, PaletteImageWithMaskAndPngEntryAsQtReadsThem) {
  const QImage b64 = icoPattern(64), b256 = icoPattern(256);
  const QByteArray a = ico({IcoImage{b64, false}, IcoImage{b256, true}});

  EXPECT_EQ(le16(a, 0), 0u);
  EXPECT_EQ(le16(a, 2), 1u);
  ASSERT_EQ(le16(a, 4), 2u);
  // Entry 0: 64 x 64, 256 colours, 8 bits; its BITMAPINFOHEADER counts both masks' rows.
  EXPECT_EQ(static_cast<std::uint8_t>(a[6]), 64);
  EXPECT_EQ(static_cast<std::uint8_t>(a[8]), 0);
  EXPECT_EQ(le16(a, 6 + 6), 8u);
  const int image0 = static_cast<int>(le32(a, 6 + 12));
  EXPECT_EQ(le32(a, 6 + 8), 40u + 1024 + 64 * 64 + 8 * 64);  // header, table, pixels, mask
  EXPECT_EQ(le32(a, image0), 40u);
  EXPECT_EQ(le32(a, image0 + 8), 128u);
  EXPECT_EQ(le16(a, image0 + 14), 8u);
  // The mask's last stored row is the picture's top row: all transparent.
  const int mask = image0 + 40 + 1024 + 64 * 64;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<std::uint8_t>(a[mask + 63 * 8 + i]), 0xff);
  // Entry 1: 256 stored as 0, a whole PNG.
  EXPECT_EQ(static_cast<std::uint8_t>(a[6 + 16]), 0);
  EXPECT_EQ(a.mid(static_cast<int>(le32(a, 6 + 16 + 12)), 4), QByteArray("\x89PNG"));

  QBuffer buffer;
  buffer.setData(a);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), 2);
  QImage q = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(q.size(), QSize(64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb expected = b64.pixel(x, y);
      if (qAlpha(expected) < 128)
        ASSERT_EQ(qAlpha(q.pixel(x, y)), 0) << x << "," << y;
      else  // few enough colours that the table holds them all
        ASSERT_EQ(q.pixel(x, y), qRgb(qRed(expected), qGreen(expected), qBlue(expected))) << x << "," << y;
    }
  ASSERT_TRUE(reader.jumpToNextImage());
  EXPECT_EQ(reader.read().convertToFormat(QImage::Format_ARGB32), b256);
}

TEST(Ico, RefusesImagesLargerThan256) {
  EXPECT_THROW(ico({IcoImage{QImage(257, 257, QImage::Format_ARGB32), true}}), std::invalid_argument);
}

}  // namespace
}  // namespace zw::tools
