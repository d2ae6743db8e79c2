// Cost of one frame of the cylinder, in units of the cheapest thing a frame
// could possibly do: filling its whole buffer once with one colour. Both are
// timed alternately in the same run (figures.h), at ratio 1 and for a screen
// of ratio 2 (four times the pixels, tiles and fonts drawn at that density);
// the last two lines printed are "frame/fill: R" and "frame/fill@2: R", R the
// median of the pairs' ratios.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "bench/figures.h"
#include "model/alphabets.h"
#include "model/cylinder.h"
#include "tests/frame_labels.h"
#include "tests/layout.h"
#include "view/density.h"
#include "view/frame.h"

namespace {

constexpr int kWidth = zw::layout::kCanvasWidth;
constexpr int kHeight = zw::layout::kCanvasHeight;

// The program's own wood; should it be missing, a made-up one of the same
// size and format costs the same.
QImage wood() {
  const QImage real(QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp"));
  if (!real.isNull()) return real;
  QImage t(96, 96, QImage::Format_Indexed8);
  t.setColorCount(2);
  t.setColor(0, qRgb(210, 178, 94));
  t.setColor(1, qRgb(190, 140, 60));
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) t.setPixel(x, y, (y * 7 + x / 13) % 11 == 0 ? 1 : 0);
  return t;
}

// One frame at device pixel ratio `density`, composed again and again.
class FrameAt {
public:
  explicit FrameAt(qreal density)
      : texture_(wood()), inputs_{zw::diskAlphabets(),    zw::kDefaultDiskOrder, 3, tiles_, texture_,
                                  zw::test::kGermanLabels} {
    tiles_.build(zw::layout::kColumnWidth, density);
    zw::prepareForDensity(frame_, tiles_, {kWidth, kHeight}, density);
  }
  FrameAt(const FrameAt&) = delete;
  FrameAt& operator=(const FrameAt&) = delete;

  const char* compose() {
    zw::compose(frame_, inputs_, cylinder_, cache_);
    benchmark::DoNotOptimize(frame_.constBits());
    benchmark::ClobberMemory();
    return nullptr;
  }

private:
  QImage texture_;
  zw::Tiles tiles_;
  zw::FrameInputs inputs_;  // of the two above
  zw::State cylinder_;
  zw::FrameCache cache_;
  QImage frame_;
};

// The floor: the frame's whole buffer filled with one colour, a new one each time.
class FillAt {
public:
  explicit FillAt(qreal density) {
    const zw::Density d(density);
    frame_ = QImage(d.px(kWidth), d.px(kHeight), QImage::Format_RGB32);
  }

  const char* fill() {
    auto* p = reinterpret_cast<QRgb*>(frame_.bits());
    std::fill_n(p, static_cast<std::size_t>(frame_.sizeInBytes() / sizeof(QRgb)), colour_);
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
    colour_ ^= 0x00010101u;
    return nullptr;
  }

private:
  QImage frame_;
  QRgb colour_ = 0xFFFFFFFFu;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the tiles and texts
  zw::bench::Figures figures(argc, argv, zw::bench::Clock::cpu);
  FrameAt frame(1), frame2(2);
  FillAt fill(1), fill2(2);
  // A frame is short: many pairs, so that the median spans seconds of the machine's load.
  figures.add({.label = "frame/fill",
               .subject = [&] { return frame.compose(); },
               .floor = [&] { return fill.fill(); },
               .pairs = 101});
  figures.add({.label = "frame/fill@2",
               .subject = [&] { return frame2.compose(); },
               .floor = [&] { return fill2.fill(); },
               .pairs = 101});
  return figures.run("frame_bench");
}
