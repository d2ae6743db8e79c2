// Whether a generator has drawn exactly `zuege` times since the program start,
// told through its draws alone: one of range 2^32 - 1 is its next seed less
// one, so two such draws, the second for the seeds 0 and 1 that the first
// leaves alike, tell its state.
#pragma once

#include <cstdint>

#include "model/zufall.h"

namespace zw::test {

inline bool nachZuegen(Zufall zufall, int zuege) {
  Zufall vergleich;
  for (int i = 0; i < zuege; ++i) vergleich.ziehen(1);
  for (int i = 0; i < 2; ++i) {
    if (zufall.ziehen(0xFFFF'FFFFu) != vergleich.ziehen(0xFFFF'FFFFu)) return false;
  }
  return true;
}

}  // namespace zw::test
