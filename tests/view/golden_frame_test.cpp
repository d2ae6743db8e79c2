// Whole frames of the program's own tiles, texture and fonts, compared pixel
// for pixel with pictures committed before any later change to the view: the
// start state, the state after encoding MATHEMATIK from it, and that state
// with two disks in mid-step, one of them with a row folded over the rim. Any
// change to what a frame shows at this size fails here.
//
// To write the pictures anew (only for a change meant to alter the picture):
//   ZW_WRITE_GOLDEN_FRAMES=1 build/asan/tests/view/view_tests --gtest_filter='GoldenFrame*'
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <numbers>
#include <string>

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "tests/frame_labels.h"
#include "tests/layout.h"
#include "view/frame.h"

namespace zw {
namespace {

const QString kFolder = QStringLiteral(ZW_SOURCE_DIR "/tests/view/golden_frames/");

struct GoldenCase {
  const char* name;
  decltype(State::positions) positions;
  decltype(State::turnOffsets) turnOffsets;
};

constexpr double kStep = std::numbers::pi / 14;

// MATHEMATIK from the start state takes 12, 0, 22, 9, 20, 23, 0, 23, 7 and 1 steps.
const GoldenCase kCases[] = {
    {"start", {}, {}},
    {"mathematik_encoded", {12, 0, 22, 9, 20, 23, 0, 23, 7, 1}, {}},
    {"mid_step",
     {12, 0, 22, 9, 20, 23, 0, 23, 7, 1},
     {0, 0, 0, 0, 0.6 * kStep, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.3 * kStep}},
};

// The frame of the case, its columns read off the order as the view reads it,
// or (`asTheWindow`) through the M-94 set as the window reads its fields.
QImage paint(const GoldenCase& testCase, bool asTheWindow = false) {
  const QImage texture(QStringLiteral(ZW_SOURCE_DIR "/resources/texture.bmp"));
  Tiles tiles;
  tiles.build(layout::kColumnWidth);
  State state;
  state.positions = testCase.positions;
  state.turnOffsets = testCase.turnOffsets;
  FrameCache cache;
  QImage frame(layout::kCanvasWidth, layout::kCanvasHeight, QImage::Format_RGB32);
  if (asTheWindow) {
    const CylinderSettings settings = cylinderSettings(DiskSet::m94(), kDefaultDiskOrder, "3");
    compose(frame, frameInputs(settings, tiles, texture, test::kGermanLabels), state, cache);
  } else {
    compose(frame, {diskAlphabets(), kDefaultDiskOrder, 3, tiles, texture, test::kGermanLabels}, state, cache);
  }
  return frame;
}

class GoldenFrame : public testing::TestWithParam<GoldenCase> {
protected:
  static void expectGold(const GoldenCase& testCase, const QImage& frame);
};

TEST_P(GoldenFrame, MatchesTheCommittedPicturePixelForPixel) { expectGold(GetParam(), paint(GetParam())); }

// The window reads the M-94 set's fields as any set's (cylinderSettings); its
// frames stay the committed pictures.
TEST_P(GoldenFrame, TheM94SetAsTheWindowReadsItMatchesToo) { expectGold(GetParam(), paint(GetParam(), true)); }

void GoldenFrame::expectGold(const GoldenCase& testCase, const QImage& frame) {
  const QString file = kFolder + QString::fromLatin1(testCase.name) + QStringLiteral(".png");
  if (!qEnvironmentVariableIsEmpty("ZW_WRITE_GOLDEN_FRAMES")) {
    ASSERT_TRUE(frame.save(file)) << file.toStdString();
  }
  const QImage gold = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(gold.isNull()) << file.toStdString();
  ASSERT_EQ(frame.size(), gold.size());
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      ASSERT_EQ(frame.pixel(x, y), gold.pixel(x, y)) << "first difference at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFrame, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zw
