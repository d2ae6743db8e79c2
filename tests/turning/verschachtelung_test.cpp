// Bounded nesting of handlers: how deep they go, that none is lost or run
// twice, that they start in the order they arrived, and what a drop does.
#include "turning/verschachtelung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace zw {
namespace {

// From the main loop, a handler runs at once only when none waits: one that
// came later would otherwise overtake it.
bool laeuftSofort(Verschachtelung& v) {
  bool gelaufen = false;
  v.ausfuehren([&] { gelaufen = true; });
  return gelaufen;
}

// Handlers that, like an animated step, let pending input through while they
// run. Input keeps arriving: every time a handler lets it through, `jeMal`
// more arrivals join, until `gesamt` have come.
struct Ansturm {
  Verschachtelung verschachtelung;
  int gesamt = 0;
  int jeMal = 1;
  int angekommen = 0;
  int tiefsteEbene = 0;
  std::vector<int> begonnen;
  std::vector<int> beendet;

  void nachrichtenVerarbeiten() {
    for (int i = 0; i < jeMal && angekommen < gesamt; ++i) {
      const int nummer = angekommen++;
      verschachtelung.ausfuehren([this, nummer] { handler(nummer); });
    }
  }

  void handler(int nummer) {
    begonnen.push_back(nummer);
    tiefsteEbene = std::max(tiefsteEbene, verschachtelung.tiefe());
    nachrichtenVerarbeiten();
    nachrichtenVerarbeiten();
    beendet.push_back(nummer);
  }
};

struct Ansturmfall {
  const char* name;
  int gesamt;
  int jeMal;
};

class Ansturmtest : public testing::TestWithParam<Ansturmfall> {};

TEST_P(Ansturmtest, JederHandlerLaeuftEinmalInDerReihenfolgeSeinerAnkunft) {
  Ansturm a;
  a.gesamt = GetParam().gesamt;
  a.jeMal = GetParam().jeMal;
  a.nachrichtenVerarbeiten();  // the first arrival, from the main loop

  std::vector<int> alle(static_cast<std::size_t>(a.gesamt));
  for (int i = 0; i < a.gesamt; ++i) alle[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(a.begonnen, alle);
  std::vector<int> beendet = a.beendet;
  std::sort(beendet.begin(), beendet.end());
  EXPECT_EQ(beendet, alle);
  EXPECT_EQ(a.tiefsteEbene, std::min(a.gesamt, Verschachtelung::kMaxTiefe));
  EXPECT_EQ(a.verschachtelung.tiefe(), 0);
  EXPECT_TRUE(laeuftSofort(a.verschachtelung)) << "a handler is still waiting";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Ansturmtest,
                         testing::Values(Ansturmfall{"flach", 10, 1}, Ansturmfall{"bisZurGrenze", 32, 1},
                                         Ansturmfall{"knappDarueber", 33, 1}, Ansturmfall{"zwanzigtausend", 20000, 1},
                                         Ansturmfall{"schubweise", 5000, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Verschachtelung, EinFehlerLaesstDieTiefeStimmen) {
  Verschachtelung v;
  EXPECT_THROW(v.ausfuehren([] { throw std::runtime_error("frame failed"); }), std::runtime_error);
  EXPECT_EQ(v.tiefe(), 0);
  bool gelaufen = false;
  v.ausfuehren([&] { gelaufen = true; });
  EXPECT_TRUE(gelaufen);
}

// Five handlers arrive while the deepest level runs and must wait; the window
// closing drops them, and only them.
TEST(Verschachtelung, VerwerfenLaesstNurDieWartendenFallen) {
  for (const bool verwerfen : {false, true}) {
    SCOPED_TRACE(verwerfen ? "dropped" : "kept");
    Verschachtelung v;
    std::vector<int> gelaufen;
    int ebenenBeendet = 0;
    std::function<void()> tiefer = [&] {
      if (v.tiefe() < Verschachtelung::kMaxTiefe) {
        v.ausfuehren(tiefer);
      } else {
        for (int i = 0; i < 5; ++i) v.ausfuehren([&, i] { gelaufen.push_back(i); });
        EXPECT_TRUE(gelaufen.empty()) << "they wait; none runs this deep";
        if (verwerfen) v.verwerfen();
      }
      ++ebenenBeendet;
    };
    v.ausfuehren(tiefer);
    EXPECT_EQ(ebenenBeendet, Verschachtelung::kMaxTiefe);
    const std::vector<int> erwartet = verwerfen ? std::vector<int>{} : std::vector<int>{0, 1, 2, 3, 4};
    EXPECT_EQ(gelaufen, erwartet);
    EXPECT_EQ(v.tiefe(), 0);
    EXPECT_TRUE(laeuftSofort(v)) << "a handler is still waiting";
  }
}

}  // namespace
}  // namespace zw
