// The generator the shuffle draws from and the shuffle itself. The seed starts
// at 0 on every program start, so shuffles repeat their sequence run after run.
// Beside it, the generator of what zidiriraz-text draws from a seed a user
// may give again: rows for the lines of a message, alphabets for a set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

class Random {
public:
  // A number 0..n-1: linear congruential step, then the upper half of seed*n.
  std::uint32_t draw(std::uint32_t n);

private:
  std::uint32_t seed_ = 0;
};

// SplitMix64: a seed, any of 0..2^64-1, repeats every number drawn after it.
class SeededRandom {
public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // A number 0..n-1: the upper half of next() scaled to n. Its bias, at most n
  // in 2^32, tells nobody anything.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }

private:
  std::uint64_t state_;
};

// 100 exchanges of two places drawn with range 25 (p before q). Works on any
// 25-character text; repeated letters stay repeated.
void shuffleOrder(std::string& diskOrder, Random& random);

// The same for an order of any number of disks (model/disk_set.h's DiskOrder),
// the places drawn with range its length: on 25 disks the same exchanges.
void shuffleOrder(std::vector<int>& diskOrder, Random& random);

}  // namespace zw
