// Proof, on x86, that the integer step arithmetic gives the frames of the x87
// computation bit for bit: the same bound, the same step width for every
// speed, the same next offset at every offset, the same loop test and so the
// same frame count.
//
// A step of speed v shows about v offsets, so every offset of every speed up to
// a million is some 5 * 10^11 of them, hours of work. Up to kLiteralUpTo (or
// the speed in ZW_STEP_PROOF_UP_TO) every offset is worked out both ways. Past
// it, the chain of offsets is walked binade by binade, on this fact:
//
//   Let x be a multiple of u = ulp(x) in [2^e, 2^(e+1)), and x + s <= 2^(e+1).
//   Rounding x + s to 64 bits rounds on a grid of u/2^11 and then to 53 bits on
//   a grid of u, both uniform up to 2^(e+1); moving x by 2u moves both grids
//   onto themselves and keeps which neighbour is even. So the next offset is
//   x + d(p), with d depending only on the parity p of x/u. Once an offset has
//   the parity of the one two steps before, the next two steps repeat forever.
//
// The x87 rounds as IEEE 754 says, so the fact holds for the reference. For the
// integers of turning/step_arithmetic.cpp it holds by their construction: with
// s and x's binade fixed, the split of s, the rounding bits of the 64-bit sum
// and its last bit do not depend on x (x's 64-bit significand ends in 11 zero
// bits), and the rounding to 53 bits depends only on the parity of x/u, until
// the sum reaches 2^(e+1). The walk below still works out both ways the first
// three offsets of every binade, one random offset within every stretch it
// skips, and every offset near the end of a binade and near the bound; for
// speeds up to the literal range it also checks that it counts as the literal
// walk does.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "turning/step_arithmetic.h"
#include "x87_reference.h"

#ifndef ZW_X87_REFERENCE
#error "the proof needs long double with a 64-bit significand; CMake builds it only on x86-64"
#endif

namespace zw {
namespace {

constexpr int kLiteralUpTo = 20'000;
constexpr int kMillion = 1'000'000;
constexpr int kRandomSpeeds = 4096;

int literalUpTo() {
  const char* value = std::getenv("ZW_STEP_PROOF_UP_TO");
  return value != nullptr ? std::max(1, std::atoi(value)) : kLiteralUpTo;
}

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// The offsets of a step of speed v downwards (upwards is the same with the sign
// turned, in both arithmetics), worked out both ways wherever asked.
class Chain {
public:
  explicit Chain(int v) : v_(v), step_(divided(kStepBound, v)), stepX87_(test::x87::step(v)) {
    if (step_ != test::x87::toExtended(stepX87_)) {
      std::ostringstream text;
      text << std::hexfloat << "the step width differs (x87 " << stepX87_ << ", ours " << step_.significand << " * 2^"
           << step_.exponent << ")";
      report(text.str());
    }
  }

  // The step from offset d: the next offset while the loop goes on, else nothing.
  std::optional<double> after(double d) {
    const double reference = test::x87::next(d, stepX87_, Direction::down);
    const double ours = nextOffset(d, step_);
    const bool referenceGoesOn = test::x87::within(reference, Direction::down);
    if (bits(reference) != bits(ours) || referenceGoesOn != notAbove(ours, kStepBound)) {
      std::ostringstream text;
      text << std::hexfloat << "after " << d << " the next offset is " << reference
           << (referenceGoesOn ? "" : " (past)") << " by the x87, but " << ours << " by ours";
      report(text.str());
    }
    if (!referenceGoesOn) return std::nullopt;
    return reference;
  }

  double stepWidth() const { return static_cast<double>(stepX87_); }
  int speedValue() const { return v_; }
  const std::string& error() const { return error_; }

private:
  void report(const std::string& what) {
    if (error_.empty()) error_ = "speed " + std::to_string(v_) + ": " + what;
  }

  int v_;
  Extended step_;
  long double stepX87_;
  std::string error_;
};

// Frames of the step, the frame at 0 and the frame at rest included, with every
// offset worked out both ways.
std::int64_t literalFrames(Chain& chain) {
  std::int64_t frames = 2;
  double d = 0;
  while (const auto next = chain.after(d)) {
    d = *next;
    ++frames;
  }
  return frames;
}

struct Binade {
  double top;  // 2^(e+1)
  int exponent;
};

Binade binadeOf(double d) {
  int exponent = 0;
  std::frexp(d, &exponent);
  return {std::ldexp(1.0, exponent), exponent};
}

// Frames of the step, skipping through each binade as the fact above allows.
std::int64_t skippingFrames(Chain& chain, std::mt19937_64& random) {
  const double bound = static_cast<double>(test::x87::kBound);  // within an ulp: only for margins
  const double s = chain.stepWidth();
  std::int64_t frames = 2;
  std::vector<double> binade;  // offsets worked out one by one in the current binade
  double d = 0;
  for (;;) {
    const auto n = binade.size();
    if (n >= 3 && (bits(binade[n - 1]) & 1) == (bits(binade[n - 3]) & 1)) {
      // binade[n-3..n-1] fix the increments; jump whole pairs of steps from d,
      // keeping a pair's width and two steps of room below the binade's top
      // and the bound, so every skipped step stays within the fact.
      const double pairWidth = d - binade[n - 3];
      const double top = std::min(binadeOf(d).top - 2 * s, bound);
      const auto pairs = static_cast<std::int64_t>((top - d) / pairWidth) - 1;
      if (pairs >= 1) {
        std::uniform_int_distribution<std::int64_t> pick(0, pairs - 1);
        const double sample = d + static_cast<double>(pick(random)) * pairWidth;
        const auto next = chain.after(sample);
        if (!next || *next != sample + (binade[n - 2] - binade[n - 3])) {
          ADD_FAILURE() << "speed " << chain.speedValue() << ": the increments do not repeat at " << std::hexfloat
                        << sample;
          return -1;
        }
        d += static_cast<double>(pairs) * pairWidth;  // exact: a multiple of ulp(d) within d's binade
        frames += 2 * pairs;
        binade.assign(1, d);
      }
    }
    const auto next = chain.after(d);
    if (!next) return frames;
    if (d == 0 || binadeOf(*next).exponent != binadeOf(d).exponent) binade.clear();
    d = *next;
    binade.push_back(d);
    ++frames;
  }
}

TEST(StepProof, TheBoundIsTheX87sPiOver14) {
  EXPECT_EQ(kStepBound, test::x87::toExtended(test::x87::kBound));
  EXPECT_EQ(kStepBound.significand, 0xE5C8'F9DD'DD0A'0286u);
  EXPECT_EQ(kStepBound.exponent, -66);
}

TEST(StepProof, EveryOffsetOfEverySpeedInTheLiteralRange) {
  const int upTo = literalUpTo();
  std::int64_t offsets = 0;
  for (int v = 1; v <= upTo; ++v) {
    Chain chain(v);
    const std::int64_t frames = literalFrames(chain);
    ASSERT_EQ(chain.error(), "");
    ASSERT_TRUE(frames == v + 1 || frames == v + 2) << "speed " << v << ": " << frames << " frames";
    offsets += frames - 1;
  }
  std::cout << "every offset of the speeds 1 to " << upTo << " agrees: " << offsets << " offsets\n";
}

TEST(StepProof, TheBinadeWalkCountsAsTheLiteralWalk) {
  std::mt19937_64 random(11);
  std::vector<int> speeds;
  for (int v = 1; v <= 3000; ++v) speeds.push_back(v);
  // A few large ones too, where the walk skips almost everything.
  std::uniform_int_distribution<int> large(kMillion, 1 << 24);
  for (int i = 0; i < 4; ++i) speeds.push_back(large(random));
  for (const int v : speeds) {
    Chain literal(v);
    Chain skipping(v);
    ASSERT_EQ(skippingFrames(skipping, random), literalFrames(literal)) << "speed " << v;
    ASSERT_EQ(literal.error(), "");
    ASSERT_EQ(skipping.error(), "");
  }
}

TEST(StepProof, EverySpeedUpToAMillion) {
  std::mt19937_64 random(1);
  for (int v = 1; v <= kMillion; ++v) {
    Chain chain(v);
    const std::int64_t frames = skippingFrames(chain, random);
    ASSERT_EQ(chain.error(), "");
    ASSERT_TRUE(frames == v + 1 || frames == v + 2) << "speed " << v << ": " << frames << " frames";
  }
}

TEST(StepProof, RandomSpeedsUpToTheLargestInt) {
  std::mt19937_64 random(2);
  std::uniform_int_distribution<int> speedValue(1, 2'147'483'647);
  std::vector<int> speeds{2'147'483'647, 2'147'483'646, 1 << 30};
  while (speeds.size() < kRandomSpeeds) speeds.push_back(speedValue(random));
  for (const int v : speeds) {
    Chain chain(v);
    const std::int64_t frames = skippingFrames(chain, random);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(chain.error(), "");
  }
}

}  // namespace
}  // namespace zw
