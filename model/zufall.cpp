#include "model/zufall.h"

#include <utility>

#include "model/konstanten.h"

namespace zw {

std::uint32_t Zufall::ziehen(std::uint32_t n) {
  seed_ = seed_ * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  return static_cast<std::uint32_t>((std::uint64_t{seed_} * n) >> 32);
}

void vertauschen(std::string& reihenfolge, Zufall& zufall) {
  for (int runde = 0; runde < kTauschRunden; ++runde) {
    const std::size_t p = zufall.ziehen(kScheiben);
    const std::size_t q = zufall.ziehen(kScheiben);
    std::swap(reihenfolge[p], reihenfolge[q]);
  }
}

}  // namespace zw
