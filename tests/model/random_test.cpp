#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/constants.h"
#include "model/random.h"
#include "tests/random_state.h"

namespace zw {
namespace {

TEST(Random, FirstFivePairsAfterTheStart) {
  Random random;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (int i = 0; i < 5; ++i) {
    const auto p = random.draw(25);
    const auto q = random.draw(25);
    pairs.emplace_back(p, q);
  }
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{0, 0}, {21, 5}, {6, 16}, {7, 4}, {9, 10}};
  EXPECT_EQ(pairs, expected);
}

TEST(Random, DrawStaysInRange) {
  Random random;
  for (const std::uint32_t n : {1u, 2u, 25u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.draw(n), n);
  }
}

TEST(ShuffleOrder, ThreeClicksAfterTheStart) {
  Random random;
  std::string diskOrder(kDefaultDiskOrder);
  const char* expected[] = {"YLKGCTNIMHPXEZOQVFBDJRWUS", "LBSZVGCMIOPYTRWFDXEJHNUKQ", "QJNHYWMPVGOXZBKRELTCDSFUI"};
  for (const char* after : expected) {
    shuffleOrder(diskOrder, random);
    EXPECT_EQ(diskOrder, after);
  }
}

// An order of numbers shuffles by the same draws: on 25 disks as the letters
// do, on any other number each disk stays once.
TEST(ShuffleOrder, AnOrderOfNumbersAsTheLetters) {
  Random letters;
  Random numbers;
  std::string diskOrder(kDefaultDiskOrder);
  std::vector<int> order;
  for (int disk = 0; disk < kDisks; ++disk) order.push_back(disk);
  for (int click = 0; click < 3; ++click) {
    shuffleOrder(diskOrder, letters);
    shuffleOrder(order, numbers);
    std::string asLetters;
    for (const int disk : order) asLetters.push_back(static_cast<char>('B' + disk));
    EXPECT_EQ(asLetters, diskOrder);
  }
  std::vector<int> many(36);
  for (int disk = 0; disk < 36; ++disk) many[static_cast<std::size_t>(disk)] = disk;
  shuffleOrder(many, numbers);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(many, sorted);
  for (int disk = 0; disk < 36; ++disk) EXPECT_EQ(sorted[static_cast<std::size_t>(disk)], disk);
}

TEST(ShuffleOrder, SameLettersStayAndTheSeedAdvancesTwoHundredDraws) {
  Random random;
  std::string diskOrder(25, 'B');
  shuffleOrder(diskOrder, random);
  EXPECT_EQ(diskOrder, std::string(25, 'B'));
  EXPECT_TRUE(test::afterDraws(random, 200));
  EXPECT_FALSE(test::afterDraws(random, 199));
  EXPECT_FALSE(test::afterDraws(random, 201));
}

}  // namespace
}  // namespace zw
