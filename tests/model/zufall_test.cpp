#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/konstanten.h"
#include "model/zufall.h"
#include "tests/zufallsstand.h"

namespace zw {
namespace {

TEST(Zufall, ErsteFuenfPaareNachDemStart) {
  Zufall zufall;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> paare;
  for (int i = 0; i < 5; ++i) {
    const auto p = zufall.ziehen(25);
    const auto q = zufall.ziehen(25);
    paare.emplace_back(p, q);
  }
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> erwartet = {{0, 0}, {21, 5}, {6, 16}, {7, 4}, {9, 10}};
  EXPECT_EQ(paare, erwartet);
}

TEST(Zufall, ZiehenBleibtImBereich) {
  Zufall zufall;
  for (const std::uint32_t n : {1u, 2u, 25u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(zufall.ziehen(n), n);
  }
}

TEST(Vertauschen, DreiKlicksNachDemStart) {
  Zufall zufall;
  std::string reihenfolge(kStandardReihenfolge);
  const char* erwartet[] = {"YLKGCTNIMHPXEZOQVFBDJRWUS", "LBSZVGCMIOPYTRWFDXEJHNUKQ", "QJNHYWMPVGOXZBKRELTCDSFUI"};
  for (const char* nach : erwartet) {
    vertauschen(reihenfolge, zufall);
    EXPECT_EQ(reihenfolge, nach);
  }
}

TEST(Vertauschen, GleicheBuchstabenBleibenUndDerSeedLaeuftZweihundertZuege) {
  Zufall zufall;
  std::string reihenfolge(25, 'B');
  vertauschen(reihenfolge, zufall);
  EXPECT_EQ(reihenfolge, std::string(25, 'B'));
  EXPECT_TRUE(test::nachZuegen(zufall, 200));
  EXPECT_FALSE(test::nachZuegen(zufall, 199));
  EXPECT_FALSE(test::nachZuegen(zufall, 201));
}

}  // namespace
}  // namespace zw
