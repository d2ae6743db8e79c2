#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/alphabets.h"

namespace zw {
namespace {

TEST(Alphabets, EachIsAPermutationWithAFirstAndItsDiskSecond) {
  const auto& alphabets = diskAlphabets();
  for (int number = 0; number < kDisks; ++number) {
    const std::string alphabet(alphabets[static_cast<std::size_t>(number)]);
    SCOPED_TRACE(alphabet);
    std::string sorted = alphabet;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(alphabet[0], 'A');
    EXPECT_EQ(diskIndex(alphabet[1]), number);
  }
}

}  // namespace
}  // namespace zw
