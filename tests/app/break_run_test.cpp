// The break on its own thread, without Qt: how a break ends. A run that ends by
// itself finishes with its result, told once; a quiet stop finishes without
// one, whenever it comes; a failing search finishes with its error; a run
// destroyed in mid-search takes its thread with it. scripts/test runs these
// under ThreadSanitizer as well.
#include "app/break_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/probable_words.h"
#include "model/line_coder.h"
#include "tests/app/enciphered_prose.h"

namespace {

using zw::test::cipherOf;
using zw::test::kOrder;
using zw::test::kProse;

// Long enough that the search is still going when the test acts.
std::string longCipher() { return cipherOf(zw::test::proseTimes(8)); }

// A request for one result, with these probable words.
zw::BreakRequest request(const std::vector<std::string>& words = {}) {
  return {zw::probableWords(words), 1, zw::LineRows::decide};
}

// What changes() gives until the finish, polled as a window's frames would.
struct Heard {
  std::vector<zw::BreakRun::View> going;  // the views before the finish
  std::optional<zw::BreakRun::View> finish;
};

Heard untilTheFinish(zw::BreakRun& run) {
  Heard heard;
  while (!heard.finish) {
    if (std::optional<zw::BreakRun::View> view = run.changes()) {
      if (view->finished) {
        heard.finish = std::move(view);
      } else {
        heard.going.push_back(std::move(*view));
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return heard;
}

// Until the search has told something and not yet finished.
bool underWay(zw::BreakRun& run) {
  while (true) {
    if (std::optional<zw::BreakRun::View> view = run.changes()) return !view->finished;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(BreakRun, ARunToItsEndFinishesWithItsResultToldOnce) {
  zw::BreakRun run(cipherOf(kProse), request());
  const Heard heard = untilTheFinish(run);
  EXPECT_FALSE(run.stoppedQuietly());
  ASSERT_TRUE(heard.finish->result.has_value());
  const zw::BreakRun::Result& result = *heard.finish->result;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.outcome.status, zw::BreakStatus::broken);
  ASSERT_EQ(result.outcome.results.size(), 1u);
  EXPECT_EQ(result.outcome.results.front().order, kOrder);
  // The message decoded with it, line by line as decoding writes it.
  EXPECT_EQ(result.message, zw::codeText(kOrder, zw::test::kCode, zw::Mode::decode, cipherOf(kProse)));
  EXPECT_FALSE(heard.going.empty());
  for (const zw::BreakRun::View& view : heard.going) EXPECT_FALSE(view.result.has_value());
  // Told once: the result is not there to be moved a second time.
  EXPECT_FALSE(run.changes().has_value());
}

TEST(BreakRun, AQuietStopInMidSearchFinishesWithoutAResult) {
  zw::BreakRun run(longCipher(), request({"nachbarn"}));
  ASSERT_TRUE(underWay(run));
  run.stopQuietly();
  EXPECT_TRUE(run.stoppedQuietly());
  const Heard heard = untilTheFinish(run);
  EXPECT_TRUE(heard.going.empty()) << "what the search found after the stop came out";
  EXPECT_FALSE(heard.finish->result.has_value());
  EXPECT_FALSE(run.changes().has_value());
}

// A search that ended just before the stop came counts as stopped: its key
// must not go anywhere the user no longer waits for it.
TEST(BreakRun, AQuietStopDropsAResultNotYetTaken) {
  zw::BreakRun run("", request());  // no letters: the search ends at once
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  run.stopQuietly();
  const Heard heard = untilTheFinish(run);
  EXPECT_FALSE(heard.finish->result.has_value());
}

TEST(BreakRun, AFailingSearchFinishesWithItsError) {
  zw::BreakRequest faulty = request({"123"});  // a word without a letter, which the search refuses
  ASSERT_EQ(faulty.words.fault, zw::ProbableWords::Fault::wordWithoutLetters);
  zw::BreakRun run(cipherOf(kProse), std::move(faulty));
  const Heard heard = untilTheFinish(run);
  ASSERT_TRUE(heard.finish->result.has_value());
  EXPECT_NE(heard.finish->result->error, "");
  EXPECT_TRUE(heard.finish->result->outcome.results.empty());
}

// The destructor stops the search and waits for its thread: nothing of the
// run is used after it has gone (the sanitizers watch).
TEST(BreakRun, ARunDestroyedInMidSearchTakesItsThreadAlong) {
  for (int i = 0; i < 3; ++i) {
    zw::BreakRun run(longCipher(), request({"nachbarn"}));
    ASSERT_TRUE(underWay(run));
  }
}

}  // namespace
