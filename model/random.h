// The generator the shuffle draws from and the shuffle itself. The seed starts
// at 0 on every program start, so shuffles repeat their sequence run after run.
#pragma once

#include <cstdint>
#include <string>

namespace zw {

class Random {
public:
  // A number 0..n-1: linear congruential step, then the upper half of seed*n.
  std::uint32_t draw(std::uint32_t n);

private:
  std::uint32_t seed_ = 0;
};

// 100 exchanges of two places drawn with range 25 (p before q). Works on any
// 25-character text; repeated letters stay repeated.
void shuffleOrder(std::string& diskOrder, Random& random);

}  // namespace zw
