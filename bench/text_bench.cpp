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
#include "model/konstanten.h"
#include "model/zeilenkodierung.h"
#include "text/strom.h"

namespace {

constexpr std::int64_t kMegabyte = 1'000'000;

// Running text as a message would be typed: words of 1 to 9 letters in both
// cases, blanks, punctuation, line ends and now and then an umlaut.
std::string nachricht(std::size_t bytes) {
  std::mt19937 zufall(20240613);
  std::uniform_int_distribution<int> buchstabe(0, 25), laenge(1, 9), rest(0, 99);
  std::string text;
  text.reserve(bytes + 16);
  std::size_t zeile = 0;
  while (text.size() < bytes) {
    const int n = laenge(zufall);
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>((rest(zufall) < 8 ? 'A' : 'a') + buchstabe(zufall)));
    const int r = rest(zufall);
    if (r < 3) text += "\xC3\xA4";  // ä
    if (r < 10) text.push_back(r < 6 ? ',' : '.');
    if (text.size() - zeile > 70) {
      text.push_back('\n');
      zeile = text.size();
    } else {
      text.push_back(' ');
    }
  }
  text.resize(bytes);
  return text;
}

// The text of the given size in a temporary file, made once per size.
std::FILE* eingabe(std::int64_t bytes) {
  static std::map<std::int64_t, std::FILE*> dateien;
  std::FILE*& datei = dateien[bytes];
  if (!datei) {
    datei = std::tmpfile();
    const std::string text = nachricht(static_cast<std::size_t>(bytes));
    if (datei) std::fwrite(text.data(), 1, text.size(), datei);
  }
  return datei;
}

struct Dateien {
  std::FILE* ein;
  std::FILE* aus;
};

// Both files at their start, the output empty.
bool vonVorn(const Dateien& d) {
  std::rewind(d.ein);
  std::rewind(d.aus);
  return ::ftruncate(::fileno(d.aus), 0) == 0;
}

void BM_Text(benchmark::State& state) {
  const Dateien d{eingabe(state.range(0)), std::tmpfile()};
  if (!d.ein || !d.aus) return state.SkipWithError("no temporary file");
  for (auto _ : state) {
    if (!vonVorn(d)) return state.SkipWithError("cannot empty the output");
    zw::Textkodierer kodierer(zw::kStandardReihenfolge, 3, zw::Betrieb::kodieren);
    if (zw::stromKodieren(d.ein, d.aus, kodierer) != zw::Stromfehler::keiner) return state.SkipWithError("I/O");
  }
  std::fclose(d.aus);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Floor(benchmark::State& state) {
  const Dateien d{eingabe(state.range(0)), std::tmpfile()};
  if (!d.ein || !d.aus) return state.SkipWithError("no temporary file");
  std::vector<char> stueck(zw::kStueckGroesse);
  for (auto _ : state) {
    if (!vonVorn(d)) return state.SkipWithError("cannot empty the output");
    std::size_t gelesen;
    while ((gelesen = std::fread(stueck.data(), 1, stueck.size(), d.ein)) > 0) {
      if (std::fwrite(stueck.data(), 1, gelesen, d.aus) != gelesen) return state.SkipWithError("I/O");
    }
    if (std::ferror(d.ein) || std::fflush(d.aus) != 0) return state.SkipWithError("I/O");
  }
  std::fclose(d.aus);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Text)->Name("text")->Arg(kMegabyte)->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Name("floor")->Arg(10 * kMegabyte)->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // CPU time, kernel time of the reads and writes included.
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Zeit::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::string gross = "text/" + std::to_string(10 * kMegabyte);
  const auto text = reporter.verhaeltnis(gross, "floor/" + std::to_string(10 * kMegabyte));
  const auto wachstum = reporter.verhaeltnis(gross, "text/" + std::to_string(kMegabyte));
  if (!text || !wachstum) {
    std::fprintf(stderr, "text_bench: every benchmark must run to give the ratios\n");
    return 1;
  }
  std::printf("text/floor (10 MB): %.2f\n", *text);
  std::printf("text per byte, 10 MB / 1 MB: %.2f\n", *wachstum / 10);
  return 0;
}
