// What reading without the shift code costs the library on a long message:
// AutoDecoder choosing the code (all 25 scored over the first kChoiceLetters
// letters) and decoding with it, against decoding with the code given, on the
// same 10 MB of cipher text in the same run; then the same choice made over
// all 10 MB. All take the text in the pieces the command line reads. The last
// lines printed are "auto/decode (10 MB): R", the ratio of the two medians,
// and "whole/decode (10 MB): W" for the choice from every letter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "analysis/shift_code.h"
#include "bench/held_out.h"
#include "bench/median.h"
#include "model/line_coder.h"

namespace {

constexpr std::size_t kMegabyte = 1'000'000;
constexpr std::size_t kPiece = std::size_t{1} << 16;  // as zidiriraz-text reads standard input
constexpr std::int32_t kCode = 3;

// 10 MB of cipher lines, enciphered from the held-out prose of the tests,
// German and English, repeated.
const std::string& cipherText() {
  static const std::string text = zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, kCode, 10 * kMegabyte);
  return text;
}

// Decodes the text piece by piece, the output of each piece dropped as if written.
std::size_t decode(const std::string& text, zw::ShiftCode code, std::string& out) {
  zw::LineCoder coder(zw::bench::kHeldOutOrder, code, zw::Mode::decode);
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    out.clear();
    coder.feed(std::string_view(text).substr(at, kPiece), out);
    written += out.size();
  }
  out.clear();
  coder.end(out);
  return written + out.size();
}

void BM_Decode(benchmark::State& state) {
  const std::string& text = cipherText();
  if (text.empty()) return state.SkipWithError("no held-out prose");
  std::string out;
  for (auto _ : state) benchmark::DoNotOptimize(decode(text, zw::ShiftCode(kCode), out));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_AutoDecode(benchmark::State& state) {
  const std::string& text = cipherText();
  if (text.empty()) return state.SkipWithError("no held-out prose");
  std::string out;
  for (auto _ : state) {
    zw::AutoDecoder decoder(zw::bench::kHeldOutOrder);
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      out.clear();
      decoder.add(std::string_view(text).substr(at, kPiece), out);
      written += out.size();
    }
    out.clear();
    decoder.end(out);
    if (decoder.shiftCode() != zw::ShiftCode(kCode)) return state.SkipWithError("chose the wrong shift code");
    benchmark::DoNotOptimize(written + out.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The choice from every letter of the message, then the decoding.
void BM_WholeDecode(benchmark::State& state) {
  const std::string& text = cipherText();
  if (text.empty()) return state.SkipWithError("no held-out prose");
  std::string out;
  for (auto _ : state) {
    zw::ShiftCodeChooser chooser(zw::bench::kHeldOutOrder);
    for (std::size_t at = 0; at < text.size(); at += kPiece) chooser.add(std::string_view(text).substr(at, kPiece));
    const auto code = chooser.best();
    if (code != zw::ShiftCode(kCode)) return state.SkipWithError("chose the wrong shift code");
    benchmark::DoNotOptimize(decode(text, *code, out));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Decode)->Name("decode")->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoDecode)->Name("auto")->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDecode)->Name("whole")->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return zw::bench::printRatios(
      reporter, "analysis_bench",
      {{"auto/decode (10 MB)", "auto", "decode", 2}, {"whole/decode (10 MB)", "whole", "decode", 2}});
}
