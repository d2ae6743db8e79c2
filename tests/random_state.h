// Whether a generator has drawn exactly `draws` times since the program start,
// told through its draws alone: one of range 2^32 - 1 is its next seed less
// one, so two such draws, the second for the seeds 0 and 1 that the first
// leaves alike, tell its state.
#pragma once

#include <cstdint>

#include "model/random.h"

namespace zw::test {

inline bool afterDraws(Random random, int draws) {
  Random comparison;
  for (int i = 0; i < draws; ++i) comparison.draw(1);
  for (int i = 0; i < 2; ++i) {
    if (random.draw(0xFFFF'FFFFu) != comparison.draw(0xFFFF'FFFFu)) return false;
  }
  return true;
}

}  // namespace zw::test
