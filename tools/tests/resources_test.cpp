// The committed pictures: that they are what the generators write now, and that
// they have the look and format the view and the desktop rely on. Read through
// the resource file the program uses, so a wrong alias fails here too.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cmath>
#include <set>

#include "generated/icon_sizes.h"
#include "tools/image_formats.h"
#include "tools/star.h"
#include "tools/wood.h"

namespace zw::tools {
namespace {

QByteArray content(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Texture, IsWhatTheGeneratorWrites) {
  const QByteArray stored = content(QStringLiteral(":/texture.bmp"));
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_TRUE(stored == bmp8(wood())) << "resources/texture.bmp is stale: rebuild target zw_resources";
}

TEST(Texture, IsAn8BitPaletteBitmapOfLightWood) {
  QImage t(QStringLiteral(":/texture.bmp"));
  ASSERT_EQ(t.size(), QSize(96, 96));
  EXPECT_EQ(t.format(), QImage::Format_Indexed8);
  EXPECT_EQ(t.colorCount(), 256);

  std::set<int> used;
  double sum[3] = {0, 0, 0};
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      used.insert(t.pixelIndex(x, y));
      const QRgb p = t.pixel(x, y);
      const int k[3] = {qRed(p), qGreen(p), qBlue(p)};
      for (int c = 0; c < 3; ++c) {
        sum[c] += k[c];
        lo[c] = std::min(lo[c], k[c]);
        hi[c] = std::max(hi[c], k[c]);
      }
    }
  EXPECT_GE(used.size(), 150u);
  EXPECT_LE(used.size(), 200u);
  const double mean[3] = {210, 178, 94};
  const int min[3] = {181, 123, 41}, max[3] = {239, 206, 140};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(sum[c] / (96 * 96), mean[c], 4) << "channel " << c;
    EXPECT_GE(lo[c], min[c]) << "channel " << c;
    EXPECT_LE(hi[c], max[c]) << "channel " << c;
    EXPECT_GE(hi[c] - lo[c], 30) << "channel " << c << ": no visible grain";
  }
  EXPECT_GE(lo[0], 128);
}

// Horizontal grain: neighbours along a row differ far less than along a column.
TEST(Texture, GrainRunsHorizontally) {
  QImage t(QStringLiteral(":/texture.bmp"));
  ASSERT_FALSE(t.isNull());
  double along = 0, across = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      along += std::abs(qGreen(t.pixel(x, y)) - qGreen(t.pixel((x + 1) % 96, y)));
      across += std::abs(qGreen(t.pixel(x, y)) - qGreen(t.pixel(x, (y + 1) % 96)));
    }
  EXPECT_GT(across, 2.5 * along);
}

class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, IsWhatTheGeneratorDrawsOnATransparentGround) {
  const int n = GetParam();
  const QImage stored(QStringLiteral(":/icon/zidiriraz-%1.png").arg(n));
  ASSERT_EQ(stored.size(), QSize(n, n));
  ASSERT_TRUE(stored.hasAlphaChannel());
  const QImage i = stored.convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(i == star(n)) << "resources/icon is stale: rebuild target zw_resources";

  for (const QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
    EXPECT_EQ(qAlpha(i.pixel(corner)), 0);
  EXPECT_EQ(qAlpha(i.pixel(n / 2, n / 2)), 255);
  // Orange and brown: red leads, blue trails, on every opaque pixel.
  int opaque = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const QRgb p = i.pixel(x, y);
      if (qAlpha(p) < 255) continue;
      ++opaque;
      ASSERT_GT(qRed(p), qGreen(p)) << x << "," << y;
      ASSERT_GT(qGreen(p), qBlue(p)) << x << "," << y;
    }
  EXPECT_GT(opaque, n * n / 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::ValuesIn(kIconSizes));

TEST(IconFile, Holds64PixelPaletteImageFirst) {
  const QByteArray a = content(QStringLiteral(ZW_RESOURCES "/zidiriraz.ico"));
  ASSERT_GT(a.size(), 6 + 16);
  EXPECT_EQ(static_cast<std::uint8_t>(a[6]), 64);  // width
  EXPECT_EQ(static_cast<std::uint8_t>(a[12]), 8);  // bits per pixel
  QImageReader reader(QStringLiteral(ZW_RESOURCES "/zidiriraz.ico"), "ico");
  const QImage i = reader.read();
  ASSERT_EQ(i.size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(i.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(i.pixel(32, 32)), 255);
}

}  // namespace
}  // namespace zw::tools
