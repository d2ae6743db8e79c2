// Cost of zidiriraz-text on a long message, in units of the least any filter
// must do: read the text and write as many bytes. Both go through the same
// C streams in the same pieces, from a file in the page cache to a file that
// is emptied before every pass, and are timed in the same run, at 1 MB and at
// 10 MB. The reading modes go the same way: dekodieren --kode auto on 10 MB of
// enciphered prose against dekodieren --kode -3 on the same file, and brechen
// on ten lines of it, each through the filter the program runs.
//
// The last lines printed are "text/floor (10 MB): R", the ratio of the two
// medians; "text per byte, 10 MB / 1 MB: L", which is 1 when the time grows
// linearly with the text; "auto/decode (10 MB): A"; and the median time of
// brechen on ten lines in milliseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/held_out.h"
#include "bench/median.h"
#include "model/constants.h"
#include "model/line_coder.h"
#include "text/reading.h"
#include "text/stream.h"

namespace {

constexpr std::int64_t kMegabyte = 1'000'000;

// Running text as a message would be typed: words of 1 to 9 letters in both
// cases, blanks, punctuation, line ends and now and then an umlaut.
std::string message(std::size_t bytes) {
  std::mt19937 random(20240613);
  std::uniform_int_distribution<int> letter(0, 25), length(1, 9), percent(0, 99);
  std::string text;
  text.reserve(bytes + 16);
  std::size_t lineStart = 0;
  while (text.size() < bytes) {
    const int n = length(random);
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>((percent(random) < 8 ? 'A' : 'a') + letter(random)));
    const int r = percent(random);
    if (r < 3) text += "\xC3\xA4";  // ä
    if (r < 10) text.push_back(r < 6 ? ',' : '.');
    if (text.size() - lineStart > 70) {
      text.push_back('\n');
      lineStart = text.size();
    } else {
      text.push_back(' ');
    }
  }
  text.resize(bytes);
  return text;
}

// The text of the given size in a temporary file, made once per size.
std::FILE* inputFile(std::int64_t bytes) {
  static std::map<std::int64_t, std::FILE*> files;
  std::FILE*& file = files[bytes];
  if (!file) {
    file = std::tmpfile();
    const std::string text = message(static_cast<std::size_t>(bytes));
    if (file) std::fwrite(text.data(), 1, text.size(), file);
  }
  return file;
}

struct Files {
  std::FILE* in;
  std::FILE* out;
};

// Both files at their start, the output empty.
bool startOver(const Files& d) {
  std::rewind(d.in);
  std::rewind(d.out);
  return ::ftruncate(::fileno(d.out), 0) == 0;
}

void BM_Text(benchmark::State& state) {
  const Files d{inputFile(state.range(0)), std::tmpfile()};
  if (!d.in || !d.out) return state.SkipWithError("no temporary file");
  for (auto _ : state) {
    if (!startOver(d)) return state.SkipWithError("cannot empty the output");
    zw::LineCoder coder(zw::kDefaultDiskOrder, 3, zw::Mode::encode);
    if (zw::codeStream(d.in, d.out, coder) != zw::StreamError::none) return state.SkipWithError("I/O");
  }
  std::fclose(d.out);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Floor(benchmark::State& state) {
  const Files d{inputFile(state.range(0)), std::tmpfile()};
  if (!d.in || !d.out) return state.SkipWithError("no temporary file");
  std::vector<char> chunk(zw::kChunkSize);
  for (auto _ : state) {
    if (!startOver(d)) return state.SkipWithError("cannot empty the output");
    std::size_t bytesRead;
    while ((bytesRead = std::fread(chunk.data(), 1, chunk.size(), d.in)) > 0) {
      if (std::fwrite(chunk.data(), 1, bytesRead, d.out) != bytesRead) return state.SkipWithError("I/O");
    }
    if (std::ferror(d.in) || std::fflush(d.out) != 0) return state.SkipWithError("I/O");
  }
  std::fclose(d.out);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// --- The reading modes, on enciphered prose ---------------------------------------------------

constexpr std::int32_t kCode = 3;

// The held-out prose enciphered with kHeldOutOrder and kCode, cut to `bytes`;
// in a temporary file made once per size.
std::FILE* cipherFile(std::int64_t bytes) {
  static std::map<std::int64_t, std::FILE*> files;
  std::FILE*& file = files[bytes];
  if (!file) {
    const std::string cipher =
        zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, kCode, static_cast<std::size_t>(bytes));
    if (cipher.empty()) return nullptr;
    file = std::tmpfile();
    if (file) std::fwrite(cipher.data(), 1, cipher.size(), file);
  }
  return file;
}

void BM_Decode(benchmark::State& state) {
  const Files d{cipherFile(state.range(0)), std::tmpfile()};
  if (!d.in || !d.out) return state.SkipWithError("no held-out prose or no temporary file");
  for (auto _ : state) {
    if (!startOver(d)) return state.SkipWithError("cannot empty the output");
    zw::LineCoder coder(zw::bench::kHeldOutOrder, -kCode, zw::Mode::decode);
    if (zw::codeStream(d.in, d.out, coder) != zw::StreamError::none) return state.SkipWithError("I/O");
  }
  std::fclose(d.out);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_AutoDecode(benchmark::State& state) {
  const Files d{cipherFile(state.range(0)), std::tmpfile()};
  if (!d.in || !d.out) return state.SkipWithError("no held-out prose or no temporary file");
  for (auto _ : state) {
    if (!startOver(d)) return state.SkipWithError("cannot empty the output");
    zw::AutoDecodeFilter filter(zw::bench::kHeldOutOrder);
    if (zw::filterStream(d.in, d.out, filter) != zw::StreamError::none) return state.SkipWithError("I/O");
    if (filter.shiftCode() != zw::ShiftCode(kCode)) return state.SkipWithError("chose the wrong shift code");
  }
  std::fclose(d.out);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Ten lines of cipher text, as brechen reads them from standard input.
void BM_Break(benchmark::State& state) {
  constexpr std::int64_t kTenLines = 10 * (zw::kDisks + 1);
  const Files d{cipherFile(kTenLines), std::tmpfile()};
  if (!d.in || !d.out) return state.SkipWithError("no held-out prose or no temporary file");
  for (auto _ : state) {
    if (!startOver(d)) return state.SkipWithError("cannot empty the output");
    zw::BreakFilter filter({}, nullptr);
    if (zw::filterStream(d.in, d.out, filter) != zw::StreamError::none) return state.SkipWithError("I/O");
    const zw::BreakOutcome& outcome = filter.outcome();
    if (outcome.results.empty() || outcome.results.front().order != zw::bench::kHeldOutOrder ||
        outcome.results.front().codes != zw::LineCodes{zw::ShiftCode(kCode)}) {
      return state.SkipWithError("the key did not come out");
    }
  }
  std::fclose(d.out);
}

BENCHMARK(BM_Text)->Name("text")->Arg(kMegabyte)->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Name("floor")->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Name("decode")->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoDecode)->Name("auto")->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Break)->Name("break")->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // CPU time, kernel time of the reads and writes included.
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::string large = "text/" + std::to_string(10 * kMegabyte);
  const auto text = reporter.ratio(large, "floor/" + std::to_string(10 * kMegabyte));
  const auto growth = reporter.ratio(large, "text/" + std::to_string(kMegabyte));
  const std::string tenMegabytes = "/" + std::to_string(10 * kMegabyte);
  const auto autoDecode = reporter.ratio("auto" + tenMegabytes, "decode" + tenMegabytes);
  const auto breaking = reporter.median("break");
  if (!text || !growth || !autoDecode || !breaking || reporter.failed()) {
    std::fprintf(stderr, "text_bench: every benchmark must run to give the ratios\n");
    return 1;
  }
  std::printf("text/floor (10 MB): %.2f\n", *text);
  std::printf("text per byte, 10 MB / 1 MB: %.2f\n", *growth / 10);
  std::printf("auto/decode (10 MB): %.2f\n", *autoDecode);
  std::printf("brechen, 10 lines: %.0f ms\n", *breaking);
  return 0;
}
