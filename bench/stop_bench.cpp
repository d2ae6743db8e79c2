// How soon a break ends once asked to stop, in each of its stages: a break of
// 32,000 letters with a probable word, and one of 10 lines written with a row
// per line, each run on a thread of its own and asked to stop a few
// milliseconds into the stage, from another thread, as the analysis window
// asks. The time is on the wall, from the request to breakCipher's return;
// the median of the runs is printed last as "stop in <stage>: T ms", the goal
// being a tenth of a second.
//
//   stop_bench [--quick]   (--quick: one run a stage, not five)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/breaker.h"
#include "bench/held_out.h"
#include "model/constants.h"
#include "model/line_coder.h"
#include "model/shift_code.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIntoTheStage = std::chrono::milliseconds(5);

const char* stageName(zw::BreakStage stage) {
  switch (stage) {
    case zw::BreakStage::placingWords: return "placing the words";
    case zw::BreakStage::quickSearch: return "the quick search";
    case zw::BreakStage::wideSearch: return "the wide search";
    case zw::BreakStage::perLineSearch: return "the search with a row per line";
    case zw::BreakStage::polishing: return "polishing";
    case zw::BreakStage::settling: return "settling";
  }
  return "?";
}

// Tells the thread that asks for the stop when the stage has begun.
class StageWatch : public zw::BreakTrace {
public:
  explicit StageWatch(zw::BreakStage stage) : stage_(stage) {}
  void progress(const zw::BreakProgress& progress) override {
    if (progress.stage != stage_ || begun_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    ready_.notify_all();
  }
  // Until the stage begins or the break ends; whether it began.
  bool waitForTheStage(const std::atomic<bool>& ended) {
    std::unique_lock lock(mutex_);
    while (!begun_ && !ended) ready_.wait_for(lock, std::chrono::milliseconds(1));
    return begun_;
  }

private:
  zw::BreakStage stage_;
  std::atomic<bool> begun_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
};

// Milliseconds from the request to the break's end; none if the break ended
// before the stage began or before the stop was asked.
std::optional<double> stopIn(const std::string& cipher, const zw::BreakRequest& request, zw::BreakStage stage) {
  StageWatch watch(stage);
  std::stop_source stop;
  std::atomic<bool> ended{false};
  Clock::time_point endedAt;
  zw::BreakStatus status{};
  std::thread breaking([&] {
    status = zw::breakCipher(cipher, request, &watch, stop.get_token()).status;
    endedAt = Clock::now();
    ended = true;
  });
  std::optional<double> ms;
  if (watch.waitForTheStage(ended)) {
    std::this_thread::sleep_for(kIntoTheStage);
    const Clock::time_point asked = Clock::now();
    stop.request_stop();
    breaking.join();
    if (status == zw::BreakStatus::stopped) ms = std::chrono::duration<double, std::milli>(endedAt - asked).count();
  } else {
    breaking.join();
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  if (argc > 2 || (argc == 2 && !quick)) {
    std::fputs("usage: stop_bench [--quick]\n", stderr);
    return 2;
  }
  const std::string letters = zw::bench::heldOutLetters({"held_out.de"});
  if (letters.size() < 1000) {
    std::fprintf(stderr, "stop_bench: no held-out prose in %s\n", ZW_ANALYSIS_DATA);
    return 1;
  }
  std::string plain;
  while (plain.size() < 32000) plain += letters;
  plain.resize(32000);
  const std::string longCipher = zw::codeText(zw::bench::kHeldOutOrder, 7, zw::Mode::encode, plain);
  const std::vector<std::string> word = {plain.substr(500, 10)};
  zw::RandomCodes draw(1917);
  zw::LineCodes codes;
  for (int line = 0; line < 10; ++line) codes.push_back(draw.next());
  const std::string rowsCipher =
      zw::codeText(zw::bench::kHeldOutOrder, codes, zw::Mode::encode, plain.substr(0, 10 * zw::kDisks));

  struct Case {
    zw::BreakStage stage;
    const std::string* cipher;
    zw::BreakRequest request;
  };
  const zw::BreakRequest withWord{zw::probableWords(word), 1, zw::LineRows::decide};
  const zw::BreakRequest perLine{zw::probableWords(std::vector<std::string>{}), 1, zw::LineRows::perLine};
  const Case cases[] = {
      {zw::BreakStage::placingWords, &longCipher, withWord}, {zw::BreakStage::quickSearch, &longCipher, withWord},
      {zw::BreakStage::wideSearch, &longCipher, withWord},   {zw::BreakStage::polishing, &longCipher, withWord},
      {zw::BreakStage::settling, &longCipher, withWord},     {zw::BreakStage::perLineSearch, &rowsCipher, perLine},
      {zw::BreakStage::polishing, &rowsCipher, perLine},
  };
  const int runs = quick ? 1 : 5;
  std::vector<std::string> figures;
  for (const Case& c : cases) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      if (const std::optional<double> ms = stopIn(*c.cipher, c.request, c.stage)) times.push_back(*ms);
    }
    const bool rowsSaid = c.stage == zw::BreakStage::perLineSearch;
    const std::string what =
        std::string(stageName(c.stage)) + (c.cipher == &rowsCipher && !rowsSaid ? ", a row per line" : "");
    if (times.empty()) {
      std::printf("%-40s the break ended before a stop could be asked\n", what.c_str());
      continue;
    }
    std::sort(times.begin(), times.end());
    std::printf("%-40s %zu runs stopped: %.2f to %.2f ms\n", what.c_str(), times.size(), times.front(), times.back());
    char figure[120];
    std::snprintf(figure, sizeof figure, "stop in %s: %.1f ms", what.c_str(), times[times.size() / 2]);
    figures.emplace_back(figure);
    std::fflush(stdout);
  }
  for (const std::string& figure : figures) std::puts(figure.c_str());
  return figures.empty() ? 1 : 0;
}
