// The encoding and decoding runs: results, cleaning of the message, the sign of
// the shift code, aborts, nested clicks and shuffles, and failing frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window.h"
#include "turning/drive.h"

namespace zw {
namespace {

using Shown = std::vector<bool>;  // what the window was told of a run: begun, ended

// The start state: all positions 0, default order, shift code "3", the first
// paint done, speed 0.
struct Started : test::Harness {
  Started() {
    window.showFrame();
    window.frames.clear();
  }
};

// One started set for the whole test; the table tests (suite RunTable)
// take a fresh one per row.
struct Run : ::testing::Test, Started {};

// Index of a letter on the disk that stands in column k by default.
std::int32_t indexOnDisk(int k, char letter) {
  return static_cast<std::int32_t>(diskAlphabets()[static_cast<std::size_t>(k)].find(letter));
}

TEST_F(Run, EncodesMathematikInTheGivenSteps) {
  window.fields[Field::plainMessage] = "MATHEMATIK";
  drive.run(Mode::encode);

  EXPECT_EQ(window.fields[Field::secretMessage], "QELMVAJAZB");
  const std::int32_t steps[] = {12, 0, 22, 9, 20, 23, 0, 23, 7, 1};
  for (int k = 0; k < kDisks; ++k) {
    EXPECT_EQ(state.positions[static_cast<std::size_t>(k)], k < 10 ? steps[k] : 0) << "column " << k;
  }
  EXPECT_EQ(window.frames.size(), 117u + 1u);  // one frame per step at speed 0, one at the end
  EXPECT_TRUE(window.holds.empty());           // speed 0 lets no message through
  EXPECT_EQ(window.fields[Field::shiftCode], "3");
  EXPECT_EQ(window.runningShown[Mode::encode], (Shown{true, false}));
  EXPECT_TRUE(window.runningShown[Mode::decode].empty());
  EXPECT_TRUE(state.ready);
  EXPECT_FALSE(window.frames.front().ready);
  EXPECT_FALSE(window.frames.back().ready);  // the closing frame comes before ready returns
}

TEST_F(Run, DecodesBackWithThreeStepsEachAndTurnsTheShiftCodeNegative) {
  window.fields[Field::plainMessage] = "MATHEMATIK";
  drive.run(Mode::encode);
  const auto afterEncoding = state.positions;
  window.fields[Field::plainMessage] = "";
  window.frames.clear();

  drive.run(Mode::decode);
  EXPECT_EQ(window.fields[Field::shiftCode], "-3");
  EXPECT_EQ(window.fields[Field::plainMessage], "MATHEMATIK");
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(state.positions[k], (afterEncoding[k] + 3) % 26) << k;
  EXPECT_EQ(window.frames.size(), 30u + 1u);
  EXPECT_EQ(window.runningShown[Mode::decode], (Shown{true, false}));

  drive.run(Mode::encode);
  EXPECT_EQ(window.fields[Field::shiftCode], "3");
  EXPECT_EQ(window.fields[Field::secretMessage], "QELMVAJAZB");
}

TEST_F(Run, WhileRunningTheFlagIsDownAndTheWindowShowsTheAbort) {
  window.speedValue = 1;
  window.fields[Field::plainMessage] = "M";
  bool readyDuringRun = true;
  bool shownRunning = false;
  window.atFrame(1, [&] {
    readyDuringRun = state.ready;
    shownRunning = window.runningShown[Mode::encode].back();
  });
  drive.run(Mode::encode);
  EXPECT_FALSE(readyDuringRun);
  EXPECT_TRUE(shownRunning);
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(state.entryRow[0], 'M');
}

struct CleaningCase {
  const char* typed;
  const char* message;
};

TEST(RunTable, MessageIsCleanedToAtMost25LettersAndWrittenBack) {
  const CleaningCase cases[] = {
      {"MATHE MATIK 2", "MATHEMATIK"},
      {"\xC3\x84RGER", "RGER"},  // Ä falls away whole
      {"A.B-C", "ABC"},
      {"THEQUICKBROWNFOXJUMPSOVER", "THEQUICKBROWNFOXJUMPSOVER"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABC", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.typed);
    Started a;
    auto& [z, f, d] = a;
    f.fields[Field::plainMessage] = testCase.typed;
    d.run(Mode::encode);
    const std::string message = testCase.message;
    EXPECT_EQ(f.fields[Field::plainMessage], message);
    EXPECT_EQ(z.entryRow.substr(0, message.size()), message);
    EXPECT_EQ(f.fields[Field::secretMessage], z.exitRow.substr(0, message.size()));
    for (std::size_t k = 0; k < message.size(); ++k) {
      EXPECT_EQ(z.positions[k], indexOnDisk(static_cast<int>(k), message[k])) << "column " << k;
    }
    for (std::size_t k = message.size(); k < kDisks; ++k) EXPECT_EQ(z.positions[k], 0) << "column " << k;
  }
}

TEST(RunTable, EmptyOrLetterlessMessageMovesNothingAndEmptiesTheOutput) {
  for (const Mode mode : {Mode::encode, Mode::decode}) {
    for (const char* typed : {"", "123", "\xC3\xA4\xC3\xB6 !"}) {
      SCOPED_TRACE(typed);
      Started a;
      auto& [z, f, d] = a;
      const Field inField = mode == Mode::encode ? Field::plainMessage : Field::secretMessage;
      const Field outField = mode == Mode::encode ? Field::secretMessage : Field::plainMessage;
      f.fields[inField] = typed;
      f.fields[outField] = "ALT";
      d.run(mode);
      EXPECT_EQ(f.fields[inField], typed);
      EXPECT_EQ(f.fields[outField], "");
      EXPECT_EQ(f.frames.size(), 1u);
      EXPECT_TRUE(f.frames[0].ready);
      EXPECT_EQ(z.positions, decltype(z.positions){});
      EXPECT_TRUE(z.ready);
      EXPECT_FALSE(f.runningShown[mode].back());
      // Decoding turns the positive code negative all the same.
      EXPECT_EQ(f.fields[Field::shiftCode], mode == Mode::encode ? "3" : "-3");
    }
  }
}

struct SignCase {
  Mode mode;
  const char* before;
  const char* after;
};

TEST_F(Run, ShiftCodeIsRewrittenOnlyWhenItsSignIsTheWrongOne) {
  const SignCase cases[] = {
      {Mode::encode, "3", "3"},
      {Mode::encode, " 3", " 3"},  // kept as typed
      {Mode::encode, "-3", "3"},
      {Mode::encode, "$FFFFFFFD", "3"},
      {Mode::encode, "0", "0"},
      {Mode::encode, "-2147483648", "-2147483648"},  // its negation wraps to itself
      {Mode::decode, "3", "-3"},
      {Mode::decode, "$1D", "-29"},
      {Mode::decode, "-3", "-3"},
      {Mode::decode, "+0", "+0"},
      {Mode::decode, "2147483647", "-2147483647"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.before);
    window.fields[Field::shiftCode] = testCase.before;
    drive.run(testCase.mode);
    EXPECT_EQ(window.fields[Field::shiftCode], testCase.after);
  }
}

TEST_F(Run, ATwentyFiveLetterMessageUsesEveryDisk) {
  const std::string message = "ZYXWVUTSRQPONMLKJIHGFEDCB";
  window.fields[Field::secretMessage] = message;
  drive.run(Mode::decode);
  EXPECT_EQ(state.entryRow, message);
  EXPECT_EQ(window.fields[Field::plainMessage], state.exitRow);
  EXPECT_EQ(window.fields[Field::plainMessage].size(), 25u);
  for (int k = 0; k < kDisks; ++k) {
    EXPECT_EQ(state.positions[static_cast<std::size_t>(k)], indexOnDisk(k, message[static_cast<std::size_t>(k)]));
  }
}

TEST(RunWithoutFrame, ARunBeforeAnyFrameStepsUntilAFrameShowsTheLetter) {
  // The window paints before any button can be pressed; should a run come
  // first all the same, the empty entry row counts as not matching.
  test::Harness a;
  auto& [z, f, d] = a;
  f.fields[Field::plainMessage] = "B";
  d.run(Mode::encode);
  EXPECT_EQ(z.positions[0], 1);
  EXPECT_EQ(f.fields[Field::secretMessage], "I");
}

// A disk order typed after the last frame: the run reads the rows with it
// before its first comparison, so the message stands at the end and the
// secret is this message's. Compared with the old rows, the columns whose old
// letter matched (the M and A of MATHEMATIK) were skipped and nothing written.
TEST_F(Run, ARunReadsTheDiskOrderAsItStandsBeforeItsFirstComparison) {
  window.fields[Field::plainMessage] = "MATHEMATIK";
  drive.run(Mode::encode);
  ASSERT_EQ(window.fields[Field::secretMessage], "QELMVAJAZB");
  const auto before = state.positions;
  window.fields[Field::diskOrder] = "ZYXWVUTSRQPONMLKJIHGFEDCB";
  window.fields[Field::plainMessage] = "MATH";
  window.frames.clear();

  drive.run(Mode::encode);
  EXPECT_EQ(state.entryRow.substr(0, 4), "MATH");
  EXPECT_EQ(window.fields[Field::secretMessage], "OPOR");
  // No frame of its own for the reading: one frame a step, and the closing one.
  std::size_t steps = 0;
  for (std::size_t k = 0; k < 4; ++k) steps += static_cast<std::size_t>((state.positions[k] - before[k] + 26) % 26);
  EXPECT_EQ(steps, 5u + 0u + 12u + 1u);
  EXPECT_EQ(window.frames.size(), steps + 1);
}

// --- Aborts ---------------------------------------------------------------------

TEST(RunTable, AnyOfTheFourButtonsAbortsAfterTheCurrentStep) {
  struct Abort {
    const char* name;
    void (*click)(Drive&);
  };
  const Abort cases[] = {
      {"encode", [](Drive& d) { d.run(Mode::encode); }},
      {"decode", [](Drive& d) { d.run(Mode::decode); }},
      {"forwards", [](Drive& d) { d.turnCylinder(Direction::up); }},
      {"backwards", [](Drive& d) { d.turnCylinder(Direction::down); }},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Started a;
    auto& [z, f, d] = a;
    f.speedValue = 10;
    f.fields[Field::plainMessage] = "MATHEMATIK";
    f.fields[Field::secretMessage] = "EARLIER";
    f.atFrame(3, [&] { testCase.click(d); });
    d.run(Mode::encode);

    EXPECT_EQ(f.frames.size(), 12u + 1u);  // the whole first step, then the closing frame
    EXPECT_EQ(z.positions[0], 1);
    for (std::size_t k = 1; k < kDisks; ++k) EXPECT_EQ(z.positions[k], 0);  // no whole-cylinder turn
    EXPECT_EQ(f.fields[Field::secretMessage], "EARLIER");                   // no half-made secret
    EXPECT_EQ(f.runningShown[Mode::encode], (Shown{true, false}));
    EXPECT_TRUE(f.runningShown[Mode::decode].empty());
    EXPECT_TRUE(z.ready);
    EXPECT_EQ(z.turnOffsets[0], 0.0);
  }
}

TEST_F(Run, ClosingEndsTheRunAsAnAbortWould) {
  window.speedValue = 10;
  window.fields[Field::plainMessage] = "MATHEMATIK";
  window.fields[Field::secretMessage] = "EARLIER";
  // Twelve frames a step: frame 15 is the third of the second step.
  window.atFrame(15, [&] { window.closeRequested = true; });
  drive.run(Mode::encode);
  EXPECT_EQ(window.frames.size(), 15u + 1u + 1u);  // the step's frame at rest, the run's closing frame
  EXPECT_EQ(state.positions[0], 2);
  EXPECT_EQ(window.fields[Field::secretMessage], "EARLIER");
  EXPECT_EQ(window.runningShown[Mode::encode], (Shown{true, false}));
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

// Stop behind a click nested in the run's step: the click takes its letter
// after the frame it shows, so the run need not wait for its animation; the
// run's own step finishes as before. A further press of a run button while
// the run ends starts nothing.
TEST_F(Run, AnAbortEndsTheClickStepsNestedInTheRunAtOnce) {
  window.speedValue = 10;  // twelve frames a step, the click's too
  window.fields[Field::plainMessage] = "MATHEMATIK";
  window.fields[Field::secretMessage] = "EARLIER";
  window.atFrame(1, [&] { clickColumn(20, Direction::up); });  // its frames start at 2
  window.atFrame(3, [&] { EXPECT_TRUE(drive.abortRun()); });
  window.atFrame(6, [&] {
    EXPECT_TRUE(drive.aborting());
    EXPECT_TRUE(drive.abortRun());  // taken, and nothing more
    drive.run(Mode::decode);
  });
  drive.run(Mode::encode);

  // The click: frames 2 and 3, then its frame at rest; the run's step: its
  // first frame, eleven more; the closing frame.
  EXPECT_EQ(window.frames.size(), 3u + 1u + 11u + 1u);
  EXPECT_EQ(state.positions[20], 1);
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(window.fields[Field::secretMessage], "EARLIER");
  EXPECT_EQ(window.runningShown[Mode::encode], (Shown{true, false}));
  EXPECT_TRUE(window.runningShown[Mode::decode].empty());
  EXPECT_FALSE(drive.aborting());
  EXPECT_FALSE(drive.abortRun());  // no run goes on: the next press starts one
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

// --- Nested clicks and shuffles ------------------------------------------------

TEST_F(Run, ADiskClickedAfterItsPositionWasDoneStaysAsTurned) {
  window.speedValue = 1;
  window.fields[Field::plainMessage] = "AM";  // column 0 needs no step, column 1 eleven
  ASSERT_EQ(indexOnDisk(1, 'M'), 11);
  window.atFrame(1, [&] { click(layout::columnMiddle(0), layout::kTop); });
  drive.run(Mode::encode);
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.positions[1], 11);
  EXPECT_EQ(state.entryRow.substr(0, 2), "BM");
  // AM no longer stands in the reading row, so no secret is written for it.
  EXPECT_EQ(window.fields[Field::secretMessage], "");
}

TEST(RunTable, AClickOnTheDiskBeingTurnedCountsTowardsItsPosition) {
  // speed 1: three frames a run step; the click (speed field 1 floored to 4) six.
  const std::pair<int, std::size_t> cases[] = {{layout::kTop, 10 * 3 + 6 + 1},
                                               {layout::kBottom, 12 * 3 + 6 + 1}};  // y -> frames
  for (const auto& [y, frames] : cases) {
    Started a;
    auto& [z, f, d] = a;
    f.speedValue = 1;
    f.fields[Field::plainMessage] = "AM";
    f.atFrame(1, [&, y = y] { a.click(layout::columnMiddle(1), y); });
    d.run(Mode::encode);
    EXPECT_EQ(z.positions[1], 11) << "y " << y;
    EXPECT_EQ(f.frames.size(), frames) << "y " << y;
  }
}

TEST_F(Run, AShuffleDuringTheRunChangesTheDisksOfPositionsNotYetDone) {
  window.speedValue = 1;
  window.fields[Field::plainMessage] = "MATHEMATIK";
  // Columns 0..4 take 12 + 0 + 22 + 9 + 20 = 63 steps of 3 frames; frame 190
  // is the first of column 5.
  window.atFrame(190, [&] { drive.shuffle(); });
  drive.run(Mode::encode);
  EXPECT_EQ(window.fields[Field::diskOrder], "YLKGCTNIMHPXEZOQVFBDJRWUS");
  const std::int32_t done[] = {12, 0, 22, 9, 20};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(state.positions[k], done[k]) << k;
  EXPECT_EQ(state.entryRow.substr(5, 5), "MATIK");
  EXPECT_NE(state.entryRow.substr(0, 5), "MATHE");
  EXPECT_EQ(window.fields[Field::secretMessage], "");  // the message does not stand: no secret for it
  EXPECT_TRUE(state.ready);
}

TEST_F(Run, ARunStartedDuringAClickStepRunsToItsEndAndTheStepGoesOn) {
  window.fields[Field::plainMessage] = "MATHEMATIK";
  window.atFrame(2, [&] { drive.run(Mode::encode); });
  click(layout::columnMiddle(10), layout::kTop);  // at speed 4
  EXPECT_EQ(window.fields[Field::secretMessage], "QELMVAJAZB");
  EXPECT_EQ(state.positions[10], 1);
  EXPECT_EQ(state.positions[0], 12);
  EXPECT_EQ(window.frames.size(), 2u + 118u + 4u);
  EXPECT_TRUE(state.ready);
}

// --- Failing frames ---------------------------------------------------------------

TEST_F(Run, ABrokenShiftCodeAtTheStartChangesNothing) {
  window.fields[Field::shiftCode] = "x";
  window.fields[Field::plainMessage] = "MATHE MATIK";
  window.fields[Field::secretMessage] = "ALT";
  EXPECT_THROW(drive.run(Mode::encode), ConversionError);
  EXPECT_TRUE(window.frames.empty());
  EXPECT_TRUE(window.runningShown.empty());
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(window.fields[Field::plainMessage], "MATHE MATIK");
  EXPECT_EQ(window.fields[Field::secretMessage], "ALT");
  EXPECT_EQ(window.fields[Field::shiftCode], "x");
}

TEST_F(Run, AShiftCodeBrokenMidRunEndsItWithoutLeavingTheWindowStuck) {
  window.speedValue = 1;
  window.fields[Field::plainMessage] = "MATHEMATIK";
  window.fields[Field::secretMessage] = "ALT";
  // Frame 4 is the first of the second step; its next frame, at -pi/14, fails.
  // assign, not = "x": GCC 12 warns falsely about the latter in optimised builds.
  window.atFrame(4, [&] { window.fields[Field::shiftCode].assign(1, 'x'); });
  try {
    drive.run(Mode::encode);
    FAIL() << "the run must pass the conversion error on";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.text(), "x");
  }
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(window.runningShown[Mode::encode], (Shown{true, false}));
  EXPECT_EQ(window.fields[Field::secretMessage], "ALT");

  // The next click starts a run rather than only raising the flag.
  window.fields[Field::shiftCode] = "3";
  window.speedValue = 0;
  drive.run(Mode::encode);
  EXPECT_EQ(window.fields[Field::secretMessage], "QELMVAJAZB");
}

TEST_F(Run, AClosingFrameThatFailsRestoresTheCaptionToo) {
  window.fields[Field::secretMessage] = "123";  // nothing to turn: the closing frame comes at once
  window.failAtFrame = 1;
  EXPECT_THROW(drive.run(Mode::decode), ConversionError);
  EXPECT_EQ(window.runningShown[Mode::decode], (Shown{true, false}));
  EXPECT_TRUE(state.ready);
}

}  // namespace
}  // namespace zw
