// Cost of zidiriraz-text on a long message, in units of the least any filter
// must do: read the text and write as many bytes. Both go through the same
// C streams in the same pieces, from a file in the page cache to a file that
// is emptied before every pass, and are timed in the same run, at 1 MB and at
// 10 MB. The last two lines printed are "text/floor (10 MB): R", the ratio of
// the two medians, and "text per byte, 10 MB / 1 MB: L", which is 1 when the
// time grows linearly with the text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/median.h"
#include "model/constants.h"
#include "model/line_coder.h"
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

BENCHMARK(BM_Text)->Name("text")->Arg(kMegabyte)->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Name("floor")->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);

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
  if (!text || !growth) {
    std::fprintf(stderr, "text_bench: every benchmark must run to give the ratios\n");
    return 1;
  }
  std::printf("text/floor (10 MB): %.2f\n", *text);
  std::printf("text per byte, 10 MB / 1 MB: %.2f\n", *growth / 10);
  return 0;
}
