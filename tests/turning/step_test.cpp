// The animated step and the disk click: frame counts, offsets, positions,
// pacing, the hit test, nesting and a failing frame. A step is reached as the
// program reaches it: by a click, or by a run that has one step to make.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "fake_window.h"
#include "turning/drive.h"

namespace zw {
namespace {

using namespace std::chrono_literals;
using test::FakeWindow;
using test::Harness;

constexpr double kRow = std::numbers::pi / 14;  // one row, for offsets checked to 1e-15

// One state, window and turning layer for the whole test; the table tests
// (suite StepTable) take a fresh one per row.
struct Step : ::testing::Test, Harness {};

// Frames in all, the frame at rest included. 1..10 are the program's table.
// 11..20 were worked out apart from this code, by replaying the rounding rules
// (pi and pi/14 and s rounded to 64 significant bits, each next offset rounded
// to 64 bits and then to 53) in exact rational arithmetic.
struct FrameCount {
  int speedValue;
  int frames;
};
constexpr FrameCount kFrameCounts[] = {
    {-5, 1},  {0, 1},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 7},   {6, 7},   {7, 8},   {8, 10},  {9, 11},
    {10, 12}, {11, 13}, {12, 14}, {13, 15}, {14, 16}, {15, 16}, {16, 18}, {17, 19}, {18, 20}, {19, 21}, {20, 22},
};

// The ways the program steps a disk. A run turns it up at the speed field's
// value, whatever that is, and shows its closing frame after the step; a click
// turns it either way at that value, but never below kClickMinSpeed. No way
// turns a disk down more slowly.
struct StepWay {
  const char* name;
  bool byRun;
  Direction direction;
};
constexpr StepWay kStepWays[] = {
    {"run up", true, Direction::up},
    {"click up", false, Direction::up},
    {"click down", false, Direction::down},
};

// Speeds past 10 reach no step: clicks and runs take them as 10 (see
// ClickShowsFiveToElevenFramesOfMotionWhateverIsTyped); their arithmetic is
// step_arithmetic_test's and step_proof's.
bool reaches(const StepWay& way, int speedValue) {
  return speedValue <= kMaxSpeed && (way.byRun || speedValue >= kClickMinSpeed);
}

// Column k stepped one letter the given way, at speed field value speedValue.
void stepBy(Harness& a, const StepWay& way, int k, int speedValue) {
  if (way.byRun) {
    a.stepUpInARun(k, speedValue);
  } else {
    a.window.speedValue = speedValue;
    a.clickColumn(k, way.direction);
  }
}

// Frames a run shows after the step's frame at rest.
int closingFrames(const StepWay& way) { return way.byRun ? 1 : 0; }

TEST(StepTable, FrameCountsOfTheTableInBothDirections) {
  for (const StepWay& way : kStepWays) {
    for (const auto& [speedValue, frames] : kFrameCounts) {
      if (!reaches(way, speedValue)) continue;
      SCOPED_TRACE("speed " + std::to_string(speedValue) + ", " + way.name);
      Harness a;
      auto& [z, f, d] = a;
      stepBy(a, way, 7, speedValue);

      ASSERT_EQ(static_cast<int>(f.frames.size()), frames + closingFrames(way));
      EXPECT_EQ(static_cast<int>(f.holds.size()), frames - 1);  // no messages after the frame at rest

      // Loop frames show 0, s, 2s, ... with the direction's sign, never past a row.
      const double s = speedValue >= 1 ? kRow / speedValue : 0;
      const double sign = way.direction == Direction::up ? -1 : 1;
      const auto offset = f.offsetsOf(7);
      for (int i = 0; i + 1 < frames; ++i) {
        EXPECT_NEAR(offset[static_cast<std::size_t>(i)], sign * i * s, 1e-15) << "frame " << i;
        EXPECT_LE(std::abs(offset[static_cast<std::size_t>(i)]), kRow + 1e-15);
        EXPECT_EQ(f.frames[static_cast<std::size_t>(i)].positions[7], 0);
      }
      const auto atRest = static_cast<std::size_t>(frames - 1);
      EXPECT_EQ(offset[atRest], 0.0);
      EXPECT_EQ(f.frames[atRest].positions[7], way.direction == Direction::up ? 1 : 25);
      EXPECT_EQ(z.turnOffsets[7], 0.0);
      for (const auto& frame : f.frames) EXPECT_EQ(frame.turnOffsets[6], 0.0);  // only the stepped column moves
    }
  }
}

TEST(StepTable, SpeedsSixAndSevenStopShortOfAFullRow) {
  // Their last loop frame lies at 5s and 6s: the next multiple would pass pi/14
  // in the 64-bit arithmetic, though 6s and 7s are pi/14 in exact terms.
  for (const StepWay& way : kStepWays) {
    for (const int speedValue : {6, 7}) {
      SCOPED_TRACE("speed " + std::to_string(speedValue) + ", " + way.name);
      Harness a;
      stepBy(a, way, 0, speedValue);
      const auto offset = a.window.offsetsOf(0);
      ASSERT_EQ(static_cast<int>(offset.size()), speedValue + 1 + closingFrames(way));
      const double sign = way.direction == Direction::up ? -1 : 1;
      EXPECT_NEAR(offset[static_cast<std::size_t>(speedValue - 1)], sign * (speedValue - 1) * kRow / speedValue, 1e-15);
    }
  }
}

struct PositionCase {
  std::int32_t before;
  Direction direction;
  std::int32_t after;
};

TEST_F(Step, PositionWrapsAndTheReadingRowShowsTheNeighbourLetter) {
  constexpr PositionCase cases[] = {
      {0, Direction::up, 1},
      {25, Direction::up, 0},
      {0, Direction::down, 25},
      {13, Direction::down, 12},
  };
  const std::string_view alphabetB = diskAlphabets()[0];
  for (const auto& testCase : cases) {
    state.positions[0] = testCase.before;
    clickColumn(0, testCase.direction);
    EXPECT_EQ(state.positions[0], testCase.after);
    EXPECT_EQ(state.turnOffsets[0], 0.0);
    EXPECT_EQ(state.entryRow[0], alphabetB[static_cast<std::size_t>(testCase.after)]);
  }
}

TEST(StepPacing, EveryAnimationFrameIsHeldButNotTheFrameAtRest) {
  Harness a(5ms);
  auto& f = a.window;
  a.stepUpInARun(3, 2);
  ASSERT_EQ(f.frames.size(), 4u + 1u);  // and the run's closing frame
  ASSERT_EQ(f.holds.size(), 3u);
  for (const auto h : f.holds) EXPECT_EQ(h, 5ms);

  a.stepUpInARun(3, 0);
  EXPECT_EQ(f.frames.size(), 1u + 1u);
  EXPECT_TRUE(f.holds.empty());
}

// Built by hand, as it is the turning layer's own default that counts here.
TEST(StepPacing, DefaultHoldIsASixtiethOfASecond) {
  State z;
  FakeWindow f{z};
  Drive d{f, z};
  d.diskClicked(layout::columnMiddle(0), layout::kBottom, layout::kCanvasWidth, layout::kCanvasHeight);
  ASSERT_EQ(f.holds.size(), 5u);  // at speed 4
  for (const auto h : f.holds) {
    EXPECT_GE(h, std::chrono::duration<double>(1.0 / 60));
    EXPECT_LT(h, std::chrono::duration<double>(1.0 / 59));
  }
}

// --- The click, in the window's paint box ---------------------------------------

struct ClickCase {
  int x;
  int y;
  std::optional<int> column;
  std::int32_t positionAfter;  // of that column
};

TEST(StepTable, ClickHitsTheColumnAndTheHalfDecidesTheDirection) {
  using namespace layout;
  const ClickCase cases[] = {
      {10, kTop, std::nullopt, 0},
      {kMargin, kTop, std::nullopt, 0},  // column 0's left edge line
      {kMargin + 1, kTop, 0, 1},
      {columnLeft(1) - 1, kTop, 0, 1},
      {columnLeft(1), kTop, 1, 1},
      {kRight - 1, kTop, 24, 1},
      {kRight, kTop, std::nullopt, 0},
      {columnMiddle(4), kAxle, 4, 1},
      {columnMiddle(4), kAxle + 1, 4, 25},
      {columnMiddle(3), 5, 3, 1},
      {columnMiddle(3), kCanvasHeight - 1, 3, 25},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE("x " + std::to_string(testCase.x) + " y " + std::to_string(testCase.y));
    Harness a;
    auto& [z, f, d] = a;
    a.click(testCase.x, testCase.y);
    EXPECT_EQ(Drive::pointerOverDisk(testCase.x, kCanvasWidth), testCase.column.has_value());
    if (!testCase.column) {
      EXPECT_TRUE(f.frames.empty());
      EXPECT_EQ(z.positions, decltype(z.positions){});
      continue;
    }
    for (int k = 0; k < kDisks; ++k) {
      EXPECT_EQ(z.positions[static_cast<std::size_t>(k)], k == *testCase.column ? testCase.positionAfter : 0) << k;
    }
  }
}

TEST(StepTable, ClickShowsFiveToElevenFramesOfMotionWhateverIsTyped) {
  // speed field -> frames of motion (loop frames): taken within 0..10 as the
  // field will take it, and at least 4
  const std::pair<int, int> cases[] = {{-3, 5},  {0, 5},   {1, 5},   {3, 5},        {4, 5},        {6, 6},
                                       {10, 11}, {15, 11}, {20, 11}, {1000000, 11}, {INT_MAX, 11}, {INT_MIN, 5}};
  for (const auto& [field, motion] : cases) {
    Harness a;
    a.window.speedValue = field;
    a.click(layout::columnMiddle(1), layout::kTop);
    EXPECT_EQ(static_cast<int>(a.window.frames.size()), motion + 1) << "speed field " << field;
  }
}

TEST_F(Step, ClickDuringAStepOfTheSameDiskTurnsItTwiceAndTheFirstStepResumes) {
  // Speed field 0: both clicks step at speed 4.
  window.atFrame(2, [&] { click(layout::columnMiddle(1), layout::kTop); });
  click(layout::columnMiddle(1), layout::kTop);

  const double s = kRow / 4;
  const double expected[] = {0,      -s, /* nested */ 0,       -s,     -2 * s, -3 * s,
                             -4 * s, 0,  /* resumed */ -2 * s, -3 * s, -4 * s, 0};
  const auto offset = window.offsetsOf(1);
  ASSERT_EQ(offset.size(), std::size(expected));
  for (std::size_t i = 0; i < offset.size(); ++i) EXPECT_NEAR(offset[i], expected[i], 1e-15) << "frame " << i;
  EXPECT_EQ(state.positions[1], 2);
  EXPECT_EQ(state.turnOffsets[1], 0.0);
}

TEST_F(Step, NestedTurnsOfOtherDisksAndTheWholeCylinderAllTakeEffect) {
  window.atFrame(1, [&] { click(layout::columnMiddle(9), layout::kBottom); });
  window.atFrame(3, [&] { drive.turnCylinder(Direction::up); });
  clickColumn(2, Direction::up);
  EXPECT_EQ(state.positions[2], 2);  // its own step plus the whole cylinder
  EXPECT_EQ(state.positions[9], 0);  // down one, then up one
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

TEST_F(Step, AFailingFrameEndsTheClickStepWithTheDiskAtRest) {
  state.positions[0] = 5;
  window.atFrame(2, [&] { window.fields[Field::shiftCode] = "x"; });
  try {
    click(layout::columnMiddle(0), layout::kTop);
    FAIL() << "the frame after the shift code broke must throw";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.text(), "x");
  }
  EXPECT_EQ(window.frames.size(), 2u);
  EXPECT_EQ(state.turnOffsets[0], 0.0);  // it stood at -2s when the third frame failed
  EXPECT_EQ(state.positions[0], 5);
}

TEST_F(Step, AFailingFrameOfARunStepKeepsOnlyWhatChangedBeforeIt) {
  // Speed 1 draws at 0, at -pi/14 and at rest. Broken after the first frame:
  // the second fails before the position changes.
  window.atFrame(1, [&] { window.fields[Field::shiftCode] = ""; });
  EXPECT_THROW(stepUpInARun(4, 1), ConversionError);
  EXPECT_EQ(window.frames.size(), 1u);
  EXPECT_EQ(state.positions[4], 0);
  EXPECT_EQ(state.turnOffsets[4], 0.0);

  // Broken after the second frame of the next step: the frame at rest fails,
  // after the position has changed.
  window.fields[Field::shiftCode] = "3";
  window.atFrame(2, [&] { window.fields[Field::shiftCode] = " "; });
  EXPECT_THROW(stepUpInARun(4, 1), ConversionError);
  EXPECT_EQ(window.frames.size(), 2u);
  EXPECT_EQ(state.positions[4], 1);
  EXPECT_EQ(state.turnOffsets[4], 0.0);
}

// --- Closing the window -----------------------------------------------------------

// Once the window is closing, a step takes its letter after the frame it
// shows, however slow it is set.
TEST(StepTable, ClosingEndsAStepAfterItsFrameAtAnySpeed) {
  for (const StepWay& way : kStepWays) {
    for (const int speedValue : {1, 10, 1'000'000}) {
      SCOPED_TRACE("speed " + std::to_string(speedValue) + ", " + way.name);
      Harness a;
      auto& [z, f, d] = a;
      f.atFrame(1, [&] { f.closeRequested = true; });
      stepBy(a, way, 5, speedValue);  // a click at speed 1 steps at 4
      // The frame during which the request came, then the frame at rest.
      ASSERT_EQ(static_cast<int>(f.frames.size()), 2 + closingFrames(way));
      EXPECT_EQ(f.frames[1].turnOffsets[5], 0.0);
      EXPECT_EQ(z.positions[5], way.direction == Direction::up ? 1 : 25);
      EXPECT_EQ(z.turnOffsets[5], 0.0);
    }
  }
}

TEST_F(Step, ClosingDuringNestedStepsEndsEveryOneAfterItsFrame) {
  window.speedValue = 10;
  window.atFrame(2, [&] { click(layout::columnMiddle(1), layout::kTop); });
  window.atFrame(4, [&] { click(layout::columnMiddle(2), layout::kBottom); });
  window.atFrame(6, [&] { window.closeRequested = true; });
  click(layout::columnMiddle(0), layout::kTop);
  // Six frames up to the request, then one at rest for each of the three steps.
  EXPECT_EQ(window.frames.size(), 6u + 3u);
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.positions[1], 1);
  EXPECT_EQ(state.positions[2], 25);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

}  // namespace
}  // namespace zw
