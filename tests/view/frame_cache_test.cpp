// What frames keep for the next ones (FrameCache) and the buffer they are
// drawn into change nothing a frame shows: a frame drawn after others, with
// what they kept and into the buffer they left, is the frame drawn afresh,
// and a frame draws every pixel of its buffer. The steps change one input at
// a time, as a run, a language, a screen or the paint box would.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <numbers>
#include <string>

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "tests/frame_labels.h"
#include "tests/layout.h"
#include "view/frame.h"

namespace zw {
namespace {

constexpr double kStep = std::numbers::pi / 14;

struct Inputs {
  QSize size{layout::kCanvasWidth, layout::kCanvasHeight};
  qreal ratio = 1;
  State state;
  std::string diskOrder{kDefaultDiskOrder};
  std::int64_t shift = 3;
  const FrameLabels* labels = &test::kGermanLabels;
  QImage texture{QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp")};
};

const FrameLabels kEnglish{QStringLiteral("Input"), QStringLiteral("Output")};

QImage flatWood() {
  QImage t(96, 96, QImage::Format_RGB32);
  t.fill(qRgb(210, 178, 94));
  return t;
}

struct Step {
  const char* name;
  std::function<void(Inputs&)> change;
};

const Step kSteps[] = {
    {"start", [](Inputs&) {}},
    {"the same again", [](Inputs&) {}},
    {"a disk half a step on", [](Inputs& i) { i.state.turnOffsets[4] = 0.5 * kStep; }},
    {"folded over the rim", [](Inputs& i) { i.state.turnOffsets[4] = 0.9 * kStep; }},
    {"the step done: new rows",
     [](Inputs& i) {
       i.state.turnOffsets[4] = 0;
       i.state.positions[4] = 1;
     }},
    {"every disk turning", [](Inputs& i) { i.state.turnOffsets.fill(-0.4 * kStep); }},
    {"at rest, the rows as before", [](Inputs& i) { i.state.turnOffsets.fill(0); }},
    {"the labels in English", [](Inputs& i) { i.labels = &kEnglish; }},
    {"another shift code", [](Inputs& i) { i.shift = 17; }},
    {"another disk order", [](Inputs& i) { i.diskOrder = "YNXWSZJGFQRDVMTOHUPLEKICB"; }},
    {"a screen of ratio 2", [](Inputs& i) { i.ratio = 2; }},
    {"a disk turning at ratio 2", [](Inputs& i) { i.state.turnOffsets[20] = -0.7 * kStep; }},
    {"a screen of ratio 1.5", [](Inputs& i) { i.ratio = 1.5; }},
    {"back to ratio 1",
     [](Inputs& i) {
       i.ratio = 1;
       i.state.turnOffsets.fill(0);
     }},
    {"another wood", [](Inputs& i) { i.texture = flatWood(); }},
    {"no wood", [](Inputs& i) { i.texture = QImage(); }},
    {"a smaller paint box",
     [](Inputs& i) {
       i.texture = QImage(QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp"));
       i.size = {700, 400};
     }},
    {"one too small for margins",
     [](Inputs& i) {
       i.size = {300, 150};
     }},
    {"the window's paint box again",
     [](Inputs& i) {
       i.size = {layout::kCanvasWidth, layout::kCanvasHeight};
     }},
};

// A frame of `inputs` into `frame` with `cache`, as the window draws one.
void draw(QImage& frame, Tiles& tiles, FrameCache& cache, Inputs& inputs) {
  if (!tiles.built() || tiles.columnWidth() != Geometry::forSize(inputs.size.width(), 0).columnWidth) {
    tiles.build(Geometry::forSize(inputs.size.width(), 0).columnWidth, inputs.ratio);
  }
  prepareForDensity(frame, tiles, inputs.size, inputs.ratio);
  compose(frame, {diskAlphabets(), inputs.diskOrder, inputs.shift, tiles, inputs.texture, *inputs.labels}, inputs.state,
          cache);
}

// The first pixel where the two differ, or "" when none does.
std::string firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "the sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return "first at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

TEST(FrameCache, AFrameDrawnAfterOthersIsTheFrameDrawnAfresh) {
  Inputs inputs;
  Tiles tiles;
  FrameCache cache;
  QImage kept;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.change(inputs);
    draw(kept, tiles, cache, inputs);

    // Afresh, twice, into buffers of two different colours: whatever pixel a
    // frame did not draw would keep its colour.
    std::array<QImage, 2> fresh;
    const QRgb colours[] = {qRgb(255, 0, 255), qRgb(0, 255, 0)};
    for (std::size_t n = 0; n < fresh.size(); ++n) {
      Inputs again = inputs;
      Tiles freshTiles;
      FrameCache freshCache;
      const Density d(inputs.ratio);
      fresh[n] = QImage(d.px(inputs.size.width()), d.px(inputs.size.height()), QImage::Format_RGB32);
      fresh[n].setDevicePixelRatio(inputs.ratio);
      fresh[n].fill(colours[n]);
      draw(fresh[n], freshTiles, freshCache, again);
      EXPECT_EQ(again.state.entryRow, inputs.state.entryRow);
      EXPECT_EQ(again.state.exitRow, inputs.state.exitRow);
    }
    EXPECT_EQ(firstDifference(fresh[0], fresh[1]), "") << "a pixel the frame does not draw";
    EXPECT_EQ(firstDifference(kept, fresh[0]), "") << "a frame shows what an earlier one kept";
  }
}

}  // namespace
}  // namespace zw
