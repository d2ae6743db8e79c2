#include "model/random.h"

#include <utility>

#include "model/constants.h"

namespace zw {

std::uint32_t Random::draw(std::uint32_t n) {
  seed_ = seed_ * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  return static_cast<std::uint32_t>((std::uint64_t{seed_} * n) >> 32);
}

std::uint64_t SeededRandom::next() {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

void shuffleOrder(std::string& diskOrder, Random& random) {
  for (int round = 0; round < kSwapsPerShuffle; ++round) {
    const std::size_t p = random.draw(kDisks);
    const std::size_t q = random.draw(kDisks);
    std::swap(diskOrder[p], diskOrder[q]);
  }
}

void shuffleOrder(std::vector<int>& diskOrder, Random& random) {
  const auto disks = static_cast<std::uint32_t>(diskOrder.size());
  for (int round = 0; round < kSwapsPerShuffle; ++round) {
    const std::size_t p = random.draw(disks);
    const std::size_t q = random.draw(disks);
    std::swap(diskOrder[p], diskOrder[q]);
  }
}

}  // namespace zw
