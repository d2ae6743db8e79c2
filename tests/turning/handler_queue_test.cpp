// Bounded nesting of handlers: how deep they go, that none is lost or run
// twice, that they start in the order they arrived, what a drop does, and that
// a handler's error neither loses nor strands the ones waiting behind it.
#include "turning/handler_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "turning/scope_guard.h"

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
// more arrivals join, until `total` have come. Once it has let input through
// twice, handler `drops` drops the waiting ones, as the window closing does,
// and handler `throws` throws; handler `catches` catches what the handlers
// nested in it throw, as a guard would.
struct Burst {
  HandlerQueue handler_queue;
  int total = 0;
  int perTurn = 1;
  std::optional<int> drops;
  std::optional<int> throws;
  std::optional<int> catches;
  int arrived = 0;
  int deepestLevel = 0;
  int caught = 0;
  std::vector<int> started;
  std::vector<int> finished;
  std::vector<int> dropped;     // arrived, but waiting when the line was dropped
  std::vector<int> running;     // outermost first
  std::vector<int> carriedOff;  // those the error passed through on its way out

  void processEvents() {
    for (int i = 0; i < perTurn && arrived < total; ++i) {
      const int number = arrived++;
      handler_queue.submit([this, number] { handler(number); });
    }
  }

  void handler(int number) {
    started.push_back(number);
    running.push_back(number);
    const ScopeGuard leave([this] { running.pop_back(); });
    deepestLevel = std::max(deepestLevel, handler_queue.depth());
    letThrough(number);
    letThrough(number);
    if (number == drops) drop();
    if (number == throws) fail(number);
    finished.push_back(number);
  }

  // The handlers this one runs nested in, up to the one that catches, will not
  // finish.
  [[noreturn]] void fail(int number) {
    auto from = running.begin();
    if (catches) {
      const auto catcher = std::find(running.begin(), running.end(), *catches);
      if (catcher != running.end()) from = catcher + 1;
    }
    carriedOff.assign(from, running.end() - 1);
    throw std::runtime_error("handler " + std::to_string(number));
  }

  void letThrough(int number) {
    if (number != catches) {
      processEvents();
      return;
    }
    try {
      processEvents();
    } catch (const std::runtime_error&) {
      ++caught;
    }
  }

  // Every handler has started by now or is waiting in the line.
  void drop() {
    for (int n = 0; n < arrived; ++n) {
      if (std::find(started.begin(), started.end(), n) == started.end()) dropped.push_back(n);
    }
    handler_queue.dropWaiting();
  }
};

struct BurstCase {
  const char* name;
  int total;
  int perTurn;
};

// The name alone, so that ctest names show no bytes of the case.
void PrintTo(const BurstCase& testCase, std::ostream* os) { *os << testCase.name; }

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

// With 40 arrivals one a turn, handlers 0..31 nest down to the deepest level;
// from 32 on each waits, and runs there when the one before it has returned.
struct TroubleCase {
  const char* name;
  int total;
  int perTurn;
  std::optional<int> throws;
  std::optional<int> catches;  // else the error reaches the main loop
  std::optional<int> drops;
  bool dropAfterTheError;  // the window closes once the error has reached the main loop
};

void PrintTo(const TroubleCase& testCase, std::ostream* os) { *os << testCase.name; }

class TroubleTest : public testing::TestWithParam<TroubleCase> {};

// An error carries off the handlers it passes through on its way to whoever
// catches it; those waiting behind it keep their order and run, in the end,
// unless they are dropped. Nothing is left waiting for a submit that never
// comes to run it.
TEST_P(TroubleTest, NoHandlerIsLostRunTwiceOrLeftWaiting) {
  const TroubleCase& testCase = GetParam();
  Burst a;
  a.total = testCase.total;
  a.perTurn = testCase.perTurn;
  a.throws = testCase.throws;
  a.catches = testCase.catches;
  a.drops = testCase.drops;

  std::optional<std::string> error;
  try {
    a.processEvents();  // the first arrival, from the main loop
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  EXPECT_EQ(a.handler_queue.depth(), 0);
  if (testCase.throws && !testCase.catches) {
    ASSERT_EQ(error, "handler " + std::to_string(*testCase.throws)) << "the error reaches the caller";
    if (testCase.dropAfterTheError) a.drop();
    ++a.total;
    a.processEvents();  // one more arrival, from the main loop
  } else {
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(a.caught, testCase.catches ? 1 : 0);
  }

  std::vector<int> expected;
  for (int n = 0; n < a.total; ++n) {
    if (std::find(a.dropped.begin(), a.dropped.end(), n) == a.dropped.end()) expected.push_back(n);
  }
  EXPECT_EQ(a.arrived, a.total);
  EXPECT_EQ(a.started, expected);
  std::vector<int> finished = a.finished;
  std::sort(finished.begin(), finished.end());
  if (testCase.throws) std::erase(expected, *testCase.throws);
  for (const int n : a.carriedOff) std::erase(expected, n);
  EXPECT_EQ(finished, expected);
  EXPECT_EQ(a.deepestLevel, HandlerQueue::kMaxDepth);
  EXPECT_EQ(a.handler_queue.depth(), 0);
  EXPECT_TRUE(runsAtOnce(a.handler_queue)) << "a handler is still waiting";
}

INSTANTIATE_TEST_SUITE_P(Cases, TroubleTest,
                         testing::Values(TroubleCase{"firstWaitingThrowsToTheMainLoop", 40, 1, 32, {}, {}, false},
                                         TroubleCase{"laterWaitingThrowsToTheMainLoop", 40, 1, 36, {}, {}, false},
                                         TroubleCase{"deepestRunningThrowsToTheMainLoop", 40, 1, 31, {}, {}, false},
                                         TroubleCase{"inBatchesThrowsToTheMainLoop", 500, 7, 100, {}, {}, false},
                                         TroubleCase{"waitingThrowsToTheOutermost", 40, 1, 36, 0, {}, false},
                                         TroubleCase{"waitingThrowsHalfwayDown", 40, 1, 33, 15, {}, false},
                                         TroubleCase{"droppedAfterTheError", 40, 1, 33, {}, {}, true},
                                         TroubleCase{"waitingDrops", 40, 1, {}, {}, 34, false},
                                         TroubleCase{"waitingDropsAndThrows", 40, 1, 34, {}, 34, false}),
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

// An abort holds the line: a level that returns meanwhile leaves the waiting
// to wait, and so does every new arrival, until the held-up handler (the run)
// has returned; then the line is worked off in arrival order.
TEST(HandlerQueue, AHeldLineWaitsForTheRunningHandlerToReturn) {
  bool held = false;
  HandlerQueue v([&] { return held; });
  std::vector<std::string> log;
  v.submit([&] {
    log.push_back("run starts");
    v.submit([&] {
      log.push_back("click 1 starts");
      held = true;  // the abort, while click 1 is nested in the run
      v.submit([&] { log.push_back("click 2"); });
      log.push_back("click 1 ends");
    });
    v.submit([&] { log.push_back("click 3"); });
    log.push_back("run ends");
    held = false;
  });
  EXPECT_EQ(log, (std::vector<std::string>{"run starts", "click 1 starts", "click 1 ends", "run ends", "click 2",
                                           "click 3"}));
  EXPECT_EQ(v.depth(), 0);
  EXPECT_TRUE(runsAtOnce(v));
}

}  // namespace
}  // namespace zw
