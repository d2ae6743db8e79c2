// The whole-cylinder turns and the disk order buttons.
#include <gtest/gtest.h>

#include <string>

#include "fake_window.h"
#include "tests/random_state.h"
#include "turning/drive.h"

namespace zw {
namespace {

using test::Harness;

// One state, window and turning layer for the whole test; the table tests
// (suite ButtonTable) take a fresh one per row.
struct Buttons : ::testing::Test, Harness {};

TEST(ButtonTable, WholeCylinderTurnsEveryDiskByOneLetter) {
  struct Case {
    Direction direction;
    std::int32_t position;
    const char* entryRow;
  };
  const Case cases[] = {
      {Direction::up, 1, "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {Direction::down, 25, "NBLSGTWXRCJOEFMYVHQKPYZDI"},
  };
  for (const auto& testCase : cases) {
    Harness a;
    auto& [z, f, d] = a;
    f.fields[Field::plainMessage] = "KLAR";
    d.turnCylinder(testCase.direction);
    for (const auto s : z.positions) EXPECT_EQ(s, testCase.position);
    EXPECT_EQ(z.entryRow, testCase.entryRow);
    ASSERT_EQ(f.frames.size(), 1u);
    EXPECT_FALSE(f.frames[0].ready);  // held down for the turn, no message let through
    EXPECT_TRUE(f.holds.empty());
    EXPECT_TRUE(z.ready);
    EXPECT_EQ(f.fields[Field::plainMessage], "KLAR");
    EXPECT_EQ(f.fields.count(Field::secretMessage), 0u);
  }
}

TEST_F(Buttons, WholeCylinderTurnWhileNotReadyOnlyRaisesTheFlag) {
  state.ready = false;
  drive.turnCylinder(Direction::up);
  EXPECT_TRUE(state.ready);
  EXPECT_TRUE(window.frames.empty());
  EXPECT_EQ(state.positions, decltype(state.positions){});
}

TEST_F(Buttons, WholeCylinderTurnWithABrokenShiftCodeKeepsTheTurnAndIsReadyAgain) {
  window.fields[Field::shiftCode] = "3 ";
  EXPECT_THROW(drive.turnCylinder(Direction::down), ConversionError);
  for (const auto s : state.positions) EXPECT_EQ(s, 25);
  EXPECT_TRUE(state.ready);
}

TEST_F(Buttons, ShufflesFollowTheSameSequenceFromEveryStart) {
  state.positions[3] = 7;
  const char* sequence[] = {"YLKGCTNIMHPXEZOQVFBDJRWUS", "LBSZVGCMIOPYTRWFDXEJHNUKQ", "QJNHYWMPVGOXZBKRELTCDSFUI"};
  for (std::size_t i = 0; i < std::size(sequence); ++i) {
    drive.shuffle();
    EXPECT_EQ(window.fields[Field::diskOrder], sequence[i]);
    EXPECT_EQ(window.frames.size(), i + 1);
  }
  // The frame read the new order; positions stay.
  EXPECT_EQ(state.positions[3], 7);
  EXPECT_EQ(state.entryRow[0], 'A');  // disk Y at position 0
  EXPECT_EQ(state.entryRow[3], diskAlphabets()[static_cast<std::size_t>(diskIndex('H'))][7]);
}

TEST(ButtonTable, ShuffleRepairsAnUnusableOrderFirstAndKeepsRepeatedLetters) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"BCDEFGHIJKLMNOPQRSTUVWXY", "YLKGCTNIMHPXEZOQVFBDJRWUS"},   // 24 letters
      {"ACDEFGHIJKLMNOPQRSTUVWXYZ", "YLKGCTNIMHPXEZOQVFBDJRWUS"},  // A names no disk
      {"", "YLKGCTNIMHPXEZOQVFBDJRWUS"},
      {"BBBBBBBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBBBBBBB"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.before);
    Harness a;
    auto& [z, f, d] = a;
    f.fields[Field::diskOrder] = testCase.before;
    d.shuffle();
    EXPECT_EQ(f.fields[Field::diskOrder], testCase.after);
    EXPECT_TRUE(test::afterDraws(z.random, 200));
  }
}

TEST(ButtonTable, ApplyRepairsAnUnusableOrderAndDraws) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"ZYXWVUTSRQPONMLKJIHGFEDCB", "ZYXWVUTSRQPONMLKJIHGFEDCB"},
      {"BCDEFGHIJKLMNOPQRSTUVWXYA", "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"BCD", "BCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.before);
    Harness a;
    auto& [z, f, d] = a;
    z.positions.fill(1);
    f.fields[Field::diskOrder] = testCase.before;
    d.apply();
    EXPECT_EQ(f.fields[Field::diskOrder], testCase.after);
    EXPECT_EQ(f.frames.size(), 1u);
    EXPECT_EQ(z.entryRow, testCase.after);  // at position 1 every disk shows its own letter
    EXPECT_TRUE(test::afterDraws(z.random, 0));
  }
}

TEST_F(Buttons, ShuffleWithABrokenShiftCodeStillLeavesTheNewOrder) {
  window.fields[Field::shiftCode] = "";
  EXPECT_THROW(drive.shuffle(), ConversionError);
  EXPECT_EQ(window.fields[Field::diskOrder], "YLKGCTNIMHPXEZOQVFBDJRWUS");
}

}  // namespace
}  // namespace zw
