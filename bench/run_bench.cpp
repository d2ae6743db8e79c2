// The longest encoding run there is, at speed 0: 25 letters, each 25 steps from
// its disk's position, so 625 steps of one frame each plus the frame at the end.
// A run has no timer; its pace is the pace of drawing, so its cost is measured
// against the same 626 frames composed bare, one after another, in the same
// run, the two timed alternately (figures.h). The last two lines printed are
// "run/frames: R" and "run: F frames/s".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/figures.h"
#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "tests/frame_labels.h"
#include "tests/layout.h"
#include "turning/drive.h"
#include "turning/window_port.h"
#include "view/frame.h"

namespace {

constexpr int kWidth = zw::layout::kCanvasWidth;
constexpr int kHeight = zw::layout::kCanvasHeight;
constexpr int kSteps = zw::kDisks * (zw::kLetters - 1);
constexpr int kFrames = kSteps + 1;  // every step's frame at rest, then the run's last frame

// The real wood and real letter tiles, made once: the window makes them once too.
struct FrameAssets {
  FrameAssets() : texture(QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp")) {
    letters.build(zw::layout::kColumnWidth);
  }
  QImage texture;
  zw::Tiles letters;
};

const FrameAssets& frameAssets() {
  static const FrameAssets assets;
  return assets;
}

// A window without widgets whose frames are the real thing: the disk order and
// shift code are read from its fields as the real window reads them, and the
// whole cylinder is composed into an image the paint box's size. Only putting
// the image on a screen is left out.
class ComposingWindow : public zw::WindowPort {
public:
  // The fields are set in the initialiser: assigning "3" in the body trips
  // GCC 12's -Wrestrict false alarm in optimised builds.
  ComposingWindow()
      : frame_(kWidth, kHeight, QImage::Format_RGB32),
        drive_(*this, state_, std::chrono::nanoseconds{0}),
        fields_{{zw::Field::shiftCode, "3"}, {zw::Field::diskOrder, std::string(zw::kDefaultDiskOrder)}} {}

  void showFrame() override {
    const zw::FrameSettings settings = zw::frameSettings(fields_[zw::Field::diskOrder], fields_[zw::Field::shiftCode]);
    zw::compose(frame_,
                zw::frameInputs(settings, frameAssets().letters, frameAssets().texture, zw::test::kGermanLabels),
                state_, cache_);
    ++frames;
  }
  void processEvents(std::chrono::nanoseconds) override { QCoreApplication::processEvents(); }
  bool closing() const override { return false; }
  int speed() const override { return 0; }
  std::string text(zw::Field field) const override {
    const auto it = fields_.find(field);
    return it == fields_.end() ? std::string() : it->second;
  }
  void setText(zw::Field field, const std::string& text) override { fields_[field] = text; }
  void showRunning(zw::Mode, bool) override {}

  // All disks at position 0, a first frame drawn (as the window's first paint
  // does, so the run compares with a full entry row), and as message the letter
  // just before 'A' on every disk: index 25 of its alphabet, 25 steps away.
  void worstCaseStart() {
    state_.reset();
    std::string message;
    for (int k = 0; k < zw::kDisks; ++k) {
      message.push_back(zw::columnAlphabet(zw::diskAlphabets(), zw::kDefaultDiskOrder, k)[zw::kLetters - 1]);
    }
    fields_[zw::Field::plainMessage] = message;
    fields_[zw::Field::secretMessage].clear();
    showFrame();
    frames = 0;
  }

  zw::Drive& drive() { return drive_; }
  const zw::State& cylinder() const { return state_; }
  const QImage& frame() const { return frame_; }
  int frames = 0;

private:
  QImage frame_;
  zw::State state_;
  zw::FrameCache cache_;
  zw::Drive drive_;
  std::map<zw::Field, std::string> fields_;
};

// The run, from its worst-case start; a run that took a shorter road would flatter the figure.
const char* run(ComposingWindow& window) {
  window.drive().run(zw::Mode::encode);
  benchmark::DoNotOptimize(window.frame().constBits());
  benchmark::ClobberMemory();
  const bool whole = window.frames == kFrames && window.cylinder().entryRow == window.text(zw::Field::plainMessage) &&
                     window.text(zw::Field::secretMessage).size() == static_cast<std::size_t>(zw::kDisks);
  return whole ? nullptr : "the run did not draw 626 frames and bring the whole message into the reading row";
}

// The floor: 626 bare compositions of the start-state frame, with no turning,
// no fields and no comparisons around them.
class BareFrames {
public:
  BareFrames()
      : frame_(kWidth, kHeight, QImage::Format_RGB32), inputs_{zw::diskAlphabets(),
                                                               zw::kDefaultDiskOrder,
                                                               3,
                                                               frameAssets().letters,
                                                               frameAssets().texture,
                                                               zw::test::kGermanLabels} {}

  const char* compose() {
    for (int i = 0; i < kFrames; ++i) {
      zw::compose(frame_, inputs_, cylinder_, cache_);
      benchmark::DoNotOptimize(frame_.constBits());
      benchmark::ClobberMemory();
    }
    return nullptr;
  }

private:
  zw::State cylinder_;
  zw::FrameCache cache_;
  QImage frame_;
  zw::FrameInputs inputs_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the tiles and the reading-row texts
  zw::bench::Figures figures(argc, argv, zw::bench::Clock::wall);
  if (frameAssets().texture.isNull()) {
    std::fprintf(stderr, "run_bench: cannot load %s/resources/texture.bmp\n", ZW_SOURCE_DIR);
    return 1;
  }
  ComposingWindow window;
  BareFrames frames;
  figures.add({.label = "run/frames",
               .subject = [&] { return run(window); },
               .floor = [&] { return frames.compose(); },
               .decimals = 3,
               .beforeSubject = [&] { window.worstCaseStart(); },
               .pairs = 11});
  if (const int status = figures.run("run_bench")) return status;
  if (const auto seconds = figures.subjectSeconds("run/frames"))
    std::printf("run: %.1f frames/s\n", kFrames / *seconds);
  return 0;
}
