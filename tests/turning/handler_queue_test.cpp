// Bounded nesting of handlers: how deep they go, that none is lost or run
// twice, that they start in the order they arrived, and what a drop does.
#include "turning/handler_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace zw {
namespace {

// From the main loop, a handler runs at once only when none waits: one that
// came later would otherwise overtake it.
bool runsAtOnce(HandlerQueue& v) {
  bool ran = false;
  v.submit([&] { ran = true; });
  return ran;
}

// Handlers that, like an animated step, let pending input through while they
// run. Input keeps arriving: every time a handler lets it through, `perTurn`
// more arrivals join, until `total` have come.
struct Burst {
  HandlerQueue handler_queue;
  int total = 0;
  int perTurn = 1;
  int arrived = 0;
  int deepestLevel = 0;
  std::vector<int> started;
  std::vector<int> finished;

  void processEvents() {
    for (int i = 0; i < perTurn && arrived < total; ++i) {
      const int number = arrived++;
      handler_queue.submit([this, number] { handler(number); });
    }
  }

  void handler(int number) {
    started.push_back(number);
    deepestLevel = std::max(deepestLevel, handler_queue.depth());
    processEvents();
    processEvents();
    finished.push_back(number);
  }
};

struct BurstCase {
  const char* name;
  int total;
  int perTurn;
};

class BurstTest : public testing::TestWithParam<BurstCase> {};

TEST_P(BurstTest, EveryHandlerRunsOnceInTheOrderOfArrival) {
  Burst a;
  a.total = GetParam().total;
  a.perTurn = GetParam().perTurn;
  a.processEvents();  // the first arrival, from the main loop

  std::vector<int> all(static_cast<std::size_t>(a.total));
  for (int i = 0; i < a.total; ++i) all[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(a.started, all);
  std::vector<int> finished = a.finished;
  std::sort(finished.begin(), finished.end());
  EXPECT_EQ(finished, all);
  EXPECT_EQ(a.deepestLevel, std::min(a.total, HandlerQueue::kMaxDepth));
  EXPECT_EQ(a.handler_queue.depth(), 0);
  EXPECT_TRUE(runsAtOnce(a.handler_queue)) << "a handler is still waiting";
}

INSTANTIATE_TEST_SUITE_P(Cases, BurstTest,
                         testing::Values(BurstCase{"shallow", 10, 1}, BurstCase{"upToTheLimit", 32, 1},
                                         BurstCase{"justOver", 33, 1}, BurstCase{"twentyThousand", 20000, 1},
                                         BurstCase{"inBatches", 5000, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandlerQueue, AnErrorLeavesTheDepthRight) {
  HandlerQueue v;
  EXPECT_THROW(v.submit([] { throw std::runtime_error("frame failed"); }), std::runtime_error);
  EXPECT_EQ(v.depth(), 0);
  bool ran = false;
  v.submit([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// Five handlers arrive while the deepest level runs and must wait; the window
// closing drops them, and only them.
TEST(HandlerQueue, DroppingDiscardsOnlyTheWaiting) {
  for (const bool dropWaiting : {false, true}) {
    SCOPED_TRACE(dropWaiting ? "dropped" : "kept");
    HandlerQueue v;
    std::vector<int> ran;
    int levelsFinished = 0;
    std::function<void()> deeper = [&] {
      if (v.depth() < HandlerQueue::kMaxDepth) {
        v.submit(deeper);
      } else {
        for (int i = 0; i < 5; ++i) v.submit([&, i] { ran.push_back(i); });
        EXPECT_TRUE(ran.empty()) << "they wait; none runs this deep";
        if (dropWaiting) v.dropWaiting();
      }
      ++levelsFinished;
    };
    v.submit(deeper);
    EXPECT_EQ(levelsFinished, HandlerQueue::kMaxDepth);
    const std::vector<int> expected = dropWaiting ? std::vector<int>{} : std::vector<int>{0, 1, 2, 3, 4};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(v.depth(), 0);
    EXPECT_TRUE(runsAtOnce(v)) << "a handler is still waiting";
  }
}

}  // namespace
}  // namespace zw
