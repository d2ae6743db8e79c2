// What breaking a message costs: breakCipher on a message of 10 lines and of
// 2 lines from the cipher text alone (and the 10 lines with a probable word),
// against the least any attack must look at: every line decoded with every
// disk at every place under every shift code, which is 625 decodes of the
// message by the program's own coder (the key's 25 rotations under each of the
// 25 codes), measured in the same run. The last lines printed are
// "break/floor (10 lines): R", the ratio of the medians, the same for the
// break with a word, and "break/floor (2 lines): R". A 2-line message's key
// need not come out whole; its time is what counts here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "analysis/breaker.h"
#include "bench/held_out.h"
#include "bench/median.h"
#include "model/constants.h"
#include "model/line_coder.h"

namespace {

constexpr std::int32_t kCode = 7;

// `lines` lines of the held-out German prose of the tests, from its 200th letter.
const std::string& plainText(std::size_t lines) {
  static std::map<std::size_t, std::string> texts;
  auto it = texts.find(lines);
  if (it == texts.end()) {
    const std::string letters = zw::bench::heldOutLetters({"held_out.de"});
    const std::size_t size = lines * zw::kDisks;
    it = texts.emplace(lines, letters.size() < 200 + size ? std::string() : letters.substr(200, size)).first;
  }
  return it->second;
}

const std::string& cipherText(std::size_t lines) {
  static std::map<std::size_t, std::string> texts;
  auto it = texts.find(lines);
  if (it == texts.end()) {
    it = texts.emplace(lines, zw::codeText(zw::bench::kHeldOutOrder, kCode, zw::Mode::encode, plainText(lines))).first;
  }
  return it->second;
}

void BM_Floor(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::string& cipher = cipherText(lines);
  const std::string& plain = plainText(lines);
  if (plain.empty()) return state.SkipWithError("no held-out prose");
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

void breakWith(benchmark::State& state, std::size_t lines, const std::vector<std::string>& words, bool whole) {
  const std::string& cipher = cipherText(lines);
  if (plainText(lines).empty()) return state.SkipWithError("no held-out prose");
  for (auto _ : state) {
    const zw::BreakOutcome outcome = zw::breakCipher(cipher, {zw::probableWords(words)});
    if (outcome.results.empty()) return state.SkipWithError("no result");
    if (whole && (outcome.results.front().order != zw::bench::kHeldOutOrder ||
                  outcome.results.front().codes != zw::LineCodes{zw::ShiftCode(kCode)})) {
      return state.SkipWithError("the key did not come out");
    }
    benchmark::DoNotOptimize(outcome.results.front().guess.data());
  }
}

void BM_Break(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  breakWith(state, lines, {}, lines >= 10);
}

// A word of 10 letters from the middle of the message.
void BM_BreakWithWord(benchmark::State& state) { breakWith(state, 10, {plainText(10).substr(120, 10)}, true); }

BENCHMARK(BM_Floor)->Name("floor")->Arg(10)->Arg(2)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Break)->Name("break")->Arg(10)->Arg(2)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakWithWord)->Name("word")->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return zw::bench::printRatios(reporter, "break_bench",
                                {{"break/floor (10 lines)", "break/10", "floor/10", 1},
                                 {"word/floor (10 lines)", "word", "floor/10", 1},
                                 {"break/floor (2 lines)", "break/2", "floor/2", 1}});
}
