// Cost of one frame of the cylinder, in units of the cheapest thing a frame
// could possibly do: filling its whole buffer once with one colour. Both are
// timed in the same run, at ratio 1 and for a screen of ratio 2 (four times
// the pixels, tiles and fonts drawn at that density); the last two lines
// printed are "frame/fill: R" and "frame/fill@2: R", R the ratio of the medians.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/median.h"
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

// The argument is the device pixel ratio in percent.
qreal density(const benchmark::State& state) { return static_cast<qreal>(state.range(0)) / 100.0; }

void BM_Frame(benchmark::State& state) {
  const QImage texture = wood();
  zw::Tiles tiles;
  tiles.build(zw::layout::kColumnWidth, density(state));
  zw::State cylinder;
  zw::FrameCache cache;
  QImage frame;
  zw::prepareForDensity(frame, tiles, {kWidth, kHeight}, density(state));
  const zw::FrameInputs inputs{zw::diskAlphabets(), zw::kDefaultDiskOrder, 3, tiles, texture, zw::test::kGermanLabels};
  for (auto _ : state) {
    zw::compose(frame, inputs, cylinder, cache);
    benchmark::DoNotOptimize(frame.constBits());
    benchmark::ClobberMemory();
  }
}

void BM_Fill(benchmark::State& state) {
  const zw::Density d(density(state));
  QImage frame(d.px(kWidth), d.px(kHeight), QImage::Format_RGB32);
  auto* p = reinterpret_cast<QRgb*>(frame.bits());
  const auto n = static_cast<std::size_t>(frame.sizeInBytes() / sizeof(QRgb));
  QRgb colour = 0xFFFFFFFFu;
  for (auto _ : state) {
    std::fill_n(p, n, colour);
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
    colour ^= 0x00010101u;
  }
}

// Each frame next to its floor, so that both meet the same load on the machine.
BENCHMARK(BM_Frame)->Name("frame")->Arg(100)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fill)->Name("fill")->Arg(100)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Name("frame")->Arg(200)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fill)->Name("fill")->Arg(200)->Repetitions(15)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the tiles and texts
  benchmark::Initialize(&argc, argv);
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return zw::bench::printRatios(
      reporter, "frame_bench",
      {{"frame/fill", "frame/100", "fill/100", 2}, {"frame/fill@2", "frame/200", "fill/200", 2}});
}
