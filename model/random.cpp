#include "model/random.h"

#include <utility>

#include "model/constants.h"

namespace zw {

std::uint32_t Random::draw(std::uint32_t n) {
  seed_ = seed_ * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  return static_cast<std::uint32_t>((std::uint64_t{seed_} * n) >> 32);
}

void shuffleOrder(std::string& diskOrder, Random& random) {
  for (int round = 0; round < kSwapsPerShuffle; ++round) {
    const std::size_t p = random.draw(kDisks);
    const std::size_t q = random.draw(kDisks);
    std::swap(diskOrder[p], diskOrder[q]);
  }
}

}  // namespace zw
