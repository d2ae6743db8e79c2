// What breaking a message costs: breakCipher on a 10-line message from the
// cipher text alone (and with a probable word), against the least any attack
// must look at: every line decoded with every disk at every place under every
// shift code, which is 625 decodes of the message by the program's own coder
// (the key's 25 rotations under each of the 25 codes), measured in the same
// run. The last lines printed are "break/floor (10 lines): R", the ratio of
// the medians, and the same for the break with a word.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "analysis/breaker.h"
#include "bench/held_out.h"
#include "bench/median.h"
#include "model/constants.h"
#include "model/line_coder.h"

namespace {

constexpr std::int32_t kCode = 7;
constexpr std::size_t kLines = 10;

// Ten lines of the held-out German prose of the tests, from its 200th letter.
const std::string& plainText() {
  static const std::string text = [] {
    const std::string letters = zw::bench::heldOutLetters({"held_out.de"});
    return letters.size() < 200 + kLines * zw::kDisks ? std::string() : letters.substr(200, kLines * zw::kDisks);
  }();
  return text;
}

const std::string& cipherText() {
  static const std::string text = zw::codeText(zw::bench::kHeldOutOrder, kCode, zw::Mode::encode, plainText());
  return text;
}

void BM_Floor(benchmark::State& state) {
  const std::string& cipher = cipherText();
  if (plainText().empty()) return state.SkipWithError("no held-out prose");
  const std::string order(zw::bench::kHeldOutOrder);
  for (auto _ : state) {
    std::size_t written = 0;
    for (std::int32_t code = 1; code < zw::kLetters; ++code) {
      for (std::size_t turn = 0; turn < order.size(); ++turn) {
        const std::string rotated = order.substr(turn) + order.substr(0, turn);
        written += zw::codeText(rotated, -code, zw::Mode::decode, cipher).size();
      }
    }
    benchmark::DoNotOptimize(written);
  }
}

void breakWith(benchmark::State& state, const std::vector<std::string>& words) {
  const std::string& cipher = cipherText();
  if (plainText().empty()) return state.SkipWithError("no held-out prose");
  for (auto _ : state) {
    const zw::BreakOutcome outcome = zw::breakCipher(cipher, words, 1);
    if (outcome.results.empty() || outcome.results.front().order != zw::bench::kHeldOutOrder ||
        outcome.results.front().shiftCode != kCode) {
      return state.SkipWithError("the key did not come out");
    }
    benchmark::DoNotOptimize(outcome.results.front().message.data());
  }
}

void BM_Break(benchmark::State& state) { breakWith(state, {}); }

// A word of 10 letters from the middle of the message.
void BM_BreakWithWord(benchmark::State& state) { breakWith(state, {plainText().substr(120, 10)}); }

BENCHMARK(BM_Floor)->Name("floor")->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Break)->Name("break")->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakWithWord)->Name("word")->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return zw::bench::printRatios(
      reporter, "break_bench",
      {{"break/floor (10 lines)", "break", "floor", 1}, {"word/floor (10 lines)", "word", "floor", 1}});
}
