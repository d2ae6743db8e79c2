// The step arithmetic on any CPU: the bound, step widths and next offsets at
// the roundings that decide them, and a digest of whole steps. The expected
// values come from exact rational arithmetic worked apart from this code, and
// the digest from the x87 computation, which checks it again wherever it runs.
// On x86 the animated step is also compared with the x87 frame by frame; the
// full proof is tests/turning/step_proof_test.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fake_window.h"
#include "turning/drive.h"
#include "turning/step_arithmetic.h"
#include "x87_reference.h"

namespace zw {
namespace {

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(StepArithmetic, BoundAndStepWidthsAreRoundedTo64Bits) {
  struct Case {
    int speedValue;
    Extended step;
  };
  constexpr Case cases[] = {
      {1, {0xE5C8'F9DD'DD0A'0286, -66}},  // pi/14 = 0.2243994752564138027547...
      {3, {0x9930'A693'E8B1'5704, -67}},         {7, {0x834E'45A3'59BC'93BA, -68}},
      {1'000'000, {0xF0F2'7544'9672'34F2, -86}}, {2'147'483'647, {0xE5C8'F9DF'A89B'F645, -97}},
  };
  static_assert(kStepBound == cases[0].step);
  for (const auto& [speedValue, step] : cases) {
    EXPECT_EQ(divided(kStepBound, speedValue), step) << "speed " << speedValue;
  }
}

struct SumCase {
  const char* name;
  double magnitude;
  Extended step;
  double sum;
};

// Where rounding to 53 bits directly would differ, the comment says so.
constexpr SumCase kSums[] = {
    {"from 0, a tie at 53 bits down to even", 0, {0x8000'0000'0000'0400, -63}, 1},
    {"from 0, a tie at 53 bits up to even", 0, {0x8000'0000'0000'0C00, -63}, 0x1.0000000000002p0},
    {"from 0, rounding up reaches a power of two", 0, {0xFFFF'FFFF'FFFF'FC00, -64}, 1},
    {"64 bits make a tie that 53 bits send to even (directly: up)", 1, {0x8008'0000'0000'0000, -116}, 1},
    {"a tie at 64 bits goes to even first (directly: up)", 1, {0x8010'0000'0000'0000, -116}, 1},
    {"just above that tie rounds up twice", 1, {0x8010'0000'0001'0000, -116}, 0x1.0000000000001p0},
    {"carried into the next binade, a tie there to even (directly: up)",
     0x1.fffffffffffffp-1,
     {0x8008'0000'0000'0000, -115},
     1},
    {"carried into the next binade, a tie at 64 bits makes one at 53 (directly: down)",
     0x1.fffffffffffffp-1,
     {0xFFF8'0000'0000'0000, -115},
     0x1.0000000000002p0},
    {"rounding up at 64 bits runs over into a power of two", 0x1.8p-65, {0xFFFF'FFFF'FFFF'FFFF, -64}, 1},
    {"a step far below the offset's last bit leaves it", 1, {0x8000'0000'0000'0000, -263}, 1},
    {"an offset smaller than the step still counts", 0x1p-60, {0x8000'0000'0000'0400, -63}, 0x1.0000000000001p0},
    {"a subnormal offset", 0x1p-1074, {0x8000'0000'0000'0000, -1085}, 0x1.0000000000001p-1022},
};

TEST(StepArithmetic, NextOffsetIsTheSumRoundedTo64BitsThenTo53) {
  for (const auto& testCase : kSums) {
    EXPECT_EQ(bits(nextOffset(testCase.magnitude, testCase.step)), bits(testCase.sum))
        << testCase.name << ": " << std::hexfloat << nextOffset(testCase.magnitude, testCase.step) << " instead of "
        << testCase.sum;
  }
}

TEST(StepArithmetic, TheBoundTestComparesExactly) {
  // The bound lies between two doubles: 0x1.cb91f3bbba140p-3 is the nearer one, below it.
  const struct {
    double value;
    bool within;
  } cases[] = {
      {0, true},
      {-1, true},
      {0x1p-3, true},
      {0x1.cb91f3bbba13fp-3, true},
      {0x1.cb91f3bbba140p-3, true},
      {0x1.cb91f3bbba141p-3, false},
      {0x1p-2, false},
      {std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& [value, within] : cases) {
    EXPECT_EQ(notAbove(value, kStepBound), within) << std::hexfloat << value;
  }
  // Equal to the bound, and one bit above.
  EXPECT_TRUE(notAbove(1, {0x8000'0000'0000'0000, -63}));
  EXPECT_FALSE(notAbove(0x1.0000000000001p0, {0x8000'0000'0000'0000, -63}));
}

// FNV-1a over the frame count and every offset of the steps of speed 1 to
// kDigestUpTo, downwards.
constexpr int kDigestUpTo = 3000;
constexpr std::uint64_t kDigest = 0xB2DE'7DF4'CB72'3E96;

void mix(std::uint64_t& digest, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    digest = (digest ^ ((value >> (8 * i)) & 0xFF)) * 0x100'0000'01B3;
  }
}

template <class Next, class Within>
std::uint64_t digestOfSteps(Next next, Within within) {
  std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
  for (int v = 1; v <= kDigestUpTo; ++v) {
    std::uint64_t frames = 2;
    double d = 0;
    for (;;) {
      mix(digest, bits(d));
      const double n = next(d, v);
      if (!within(n)) break;
      d = n;
      ++frames;
    }
    mix(digest, frames);
  }
  return digest;
}

TEST(StepArithmetic, WholeStepsGiveTheX87sDigest) {
  const std::uint64_t ours = digestOfSteps([](double d, int v) { return nextOffset(d, divided(kStepBound, v)); },
                                           [](double d) { return notAbove(d, kStepBound); });
  EXPECT_EQ(ours, kDigest) << std::hex << ours;
#ifdef ZW_X87_REFERENCE
  const std::uint64_t x87 =
      digestOfSteps([](double d, int v) { return test::x87::next(d, test::x87::step(v), Direction::down); },
                    [](double d) { return test::x87::within(d, Direction::down); });
  EXPECT_EQ(x87, kDigest) << std::hex << x87;
#endif
}

#ifdef ZW_X87_REFERENCE
// Up as a run turns a disk, at every speed; down as a click does, which is
// never slower than kClickMinSpeed.
TEST(StepArithmetic, TheAnimatedStepShowsTheX87sOffsetsInBothDirections) {
  for (const Direction direction : {Direction::up, Direction::down}) {
    // Every speed a click or a run can take; past 10 the offsets are the proof's.
    for (int v = direction == Direction::up ? 1 : kClickMinSpeed; v <= kMaxSpeed; ++v) {
      SCOPED_TRACE("speed " + std::to_string(v) + (direction == Direction::up ? " up" : " down"));
      test::Harness a;
      if (direction == Direction::up) {
        a.stepUpInARun(2, v);
      } else {
        a.window.speedValue = v;
        a.clickColumn(2, direction);
      }
      auto offset = a.window.offsetsOf(2);
      if (direction == Direction::up) {
        ASSERT_EQ(offset.back(), 0.0);  // the run's closing frame
        offset.pop_back();
      }

      std::vector<double> expected;
      const long double step = test::x87::step(v);
      for (double w = 0;;) {
        expected.push_back(w);
        const double n = test::x87::next(w, step, direction);
        if (!test::x87::within(n, direction)) break;
        w = n;
      }
      expected.push_back(0);  // the frame at rest
      ASSERT_EQ(offset.size(), expected.size());
      for (std::size_t i = 0; i < offset.size(); ++i) ASSERT_EQ(bits(offset[i]), bits(expected[i])) << "frame " << i;
    }
  }
}
#endif

}  // namespace
}  // namespace zw
