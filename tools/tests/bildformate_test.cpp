// The hand-written formats against Qt's own readers, and the bytes that Qt's
// readers forgive but other programs do not.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>

#include "tools/bildformate.h"

namespace zw::werkzeug {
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
Indexbild muster(int breite, int hoehe) {
  Indexbild b{breite, hoehe, {}, {}};
  for (int i = 0; i < 7; ++i)
    b.palette.push_back({static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(200 - 20 * i), 77});
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) b.pixel.push_back(static_cast<std::uint8_t>((x + 3 * y) % 7));
  return b;
}

struct BmpFall {
  const char* name;
  int breite, hoehe, zeilenlaenge;
};
void PrintTo(const BmpFall& f, std::ostream* os) { *os << f.name; }

class Bmp8 : public testing::TestWithParam<BmpFall> {};

TEST_P(Bmp8, HeaderRowsAndPaddingAsQtReadsThem) {
  const auto f = GetParam();
  const Indexbild b = muster(f.breite, f.hoehe);
  const QByteArray a = bmp8(b);

  ASSERT_EQ(a.size(), 14 + 40 + 1024 + f.zeilenlaenge * f.hoehe);
  EXPECT_EQ(a.left(2), QByteArray("BM"));
  EXPECT_EQ(le32(a, 2), static_cast<std::uint32_t>(a.size()));
  EXPECT_EQ(le32(a, 10), 14u + 40 + 1024);  // pixels start after the table
  EXPECT_EQ(le32(a, 14), 40u);
  EXPECT_EQ(static_cast<std::int32_t>(le32(a, 22)), f.hoehe);  // positive: bottom up
  EXPECT_EQ(le16(a, 28), 8u);
  EXPECT_EQ(le32(a, 30), 0u);  // BI_RGB
  EXPECT_EQ(le32(a, 46), 256u);
  // The first stored row is the picture's last, and padding bytes are zero.
  const int pixel = 14 + 40 + 1024;
  EXPECT_EQ(static_cast<std::uint8_t>(a[pixel]), b.pixel[static_cast<std::size_t>(f.hoehe - 1) * f.breite]);
  for (int p = f.breite; p < f.zeilenlaenge; ++p) EXPECT_EQ(a[pixel + p], '\0');

  QImage q;
  ASSERT_TRUE(q.loadFromData(a, "BMP"));
  EXPECT_EQ(q.format(), QImage::Format_Indexed8);
  EXPECT_EQ(q.colorCount(), 256);
  for (int y = 0; y < f.hoehe; ++y)
    for (int x = 0; x < f.breite; ++x) {
      const Rgb c = b.palette[b.pixel[static_cast<std::size_t>(y) * f.breite + x]];
      ASSERT_EQ(q.pixel(x, y), qRgb(c.r, c.g, c.b)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Breiten, Bmp8,
                         testing::Values(BmpFall{"eins", 1, 2, 4}, BmpFall{"vier", 4, 3, 4}, BmpFall{"fuenf", 5, 3, 8},
                                         BmpFall{"textur", 96, 96, 96}, BmpFall{"sieben", 7, 1, 8}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Quantisiere, KeepsEveryColourWhenFewerThanTheLimit) {
  const std::vector<Rgb> farben = {{1, 2, 3}, {200, 10, 10}, {1, 2, 3}, {0, 0, 255}, {200, 10, 10}, {9, 9, 9}};
  const Indexbild b = quantisiere(farben, 3, 2, 16);
  EXPECT_EQ(b.palette.size(), 4u);
  for (std::size_t i = 0; i < farben.size(); ++i) EXPECT_EQ(b.palette[b.pixel[i]], farben[i]) << i;
}

TEST(Quantisiere, ReducesAGradientToTheLimitWithEveryEntryUsedAndSmallError) {
  std::vector<Rgb> farben;
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k)
      farben.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(k)});
  const Indexbild b = quantisiere(farben, 32, 32, 32);
  ASSERT_EQ(b.palette.size(), 32u);
  std::vector<bool> benutzt(32, false);
  int groessterFehler = 0;
  for (std::size_t i = 0; i < farben.size(); ++i) {
    benutzt[b.pixel[i]] = true;
    groessterFehler = std::max(groessterFehler, std::abs(b.palette[b.pixel[i]].r - farben[i].r));
  }
  EXPECT_EQ(std::count(benutzt.begin(), benutzt.end(), false), 0);
  // 256 red levels over 32 boxes: 8 levels a box, so no pixel is off by more than half a box.
  EXPECT_LE(groessterFehler, 4);
}

TEST(Quantisiere, RefusesASizeThatDoesNotMatchThePixels) {
  EXPECT_THROW(quantisiere(std::vector<Rgb>(5), 2, 2, 16), std::invalid_argument);
  EXPECT_THROW(quantisiere(std::vector<Rgb>(4), 2, 2, 257), std::invalid_argument);
}

// A 64-pixel square: transparent left half and a transparent row at the top,
// a few solid colours elsewhere, and one half-transparent column that counts as opaque.
QImage icoMuster(int n) {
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
  const QImage b64 = icoMuster(64), b256 = icoMuster(256);
  const QByteArray a = ico({IcoBild{b64, false}, IcoBild{b256, true}});

  EXPECT_EQ(le16(a, 0), 0u);
  EXPECT_EQ(le16(a, 2), 1u);
  ASSERT_EQ(le16(a, 4), 2u);
  // Entry 0: 64 x 64, 256 colours, 8 bits; its BITMAPINFOHEADER counts both masks' rows.
  EXPECT_EQ(static_cast<std::uint8_t>(a[6]), 64);
  EXPECT_EQ(static_cast<std::uint8_t>(a[8]), 0);
  EXPECT_EQ(le16(a, 6 + 6), 8u);
  const int bild0 = static_cast<int>(le32(a, 6 + 12));
  EXPECT_EQ(le32(a, 6 + 8), 40u + 1024 + 64 * 64 + 8 * 64);  // header, table, pixels, mask
  EXPECT_EQ(le32(a, bild0), 40u);
  EXPECT_EQ(le32(a, bild0 + 8), 128u);
  EXPECT_EQ(le16(a, bild0 + 14), 8u);
  // The mask's last stored row is the picture's top row: all transparent.
  const int maske = bild0 + 40 + 1024 + 64 * 64;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<std::uint8_t>(a[maske + 63 * 8 + i]), 0xff);
  // Entry 1: 256 stored as 0, a whole PNG.
  EXPECT_EQ(static_cast<std::uint8_t>(a[6 + 16]), 0);
  EXPECT_EQ(a.mid(static_cast<int>(le32(a, 6 + 16 + 12)), 4), QByteArray("\x89PNG"));

  QBuffer puffer;
  puffer.setData(a);
  QImageReader leser(&puffer, "ico");
  ASSERT_EQ(leser.imageCount(), 2);
  QImage q = leser.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(q.size(), QSize(64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb soll = b64.pixel(x, y);
      if (qAlpha(soll) < 128)
        ASSERT_EQ(qAlpha(q.pixel(x, y)), 0) << x << "," << y;
      else  // few enough colours that the table holds them all
        ASSERT_EQ(q.pixel(x, y), qRgb(qRed(soll), qGreen(soll), qBlue(soll))) << x << "," << y;
    }
  ASSERT_TRUE(leser.jumpToNextImage());
  EXPECT_EQ(leser.read().convertToFormat(QImage::Format_ARGB32), b256);
}

TEST(Ico, RefusesImagesLargerThan256) {
  EXPECT_THROW(ico({IcoBild{QImage(257, 257, QImage::Format_ARGB32), true}}), std::invalid_argument);
}

}  // namespace
}  // namespace zw::werkzeug
