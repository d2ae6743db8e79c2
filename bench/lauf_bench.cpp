// The longest encoding run there is, at speed 0: 25 letters, each 25 steps from
// its disk's position, so 625 steps of one frame each plus the frame at the end.
// A run has no timer; its pace is the pace of drawing, so its cost is measured
// against the same 626 frames composed bare, one after another, in the same
// run. The last two lines printed are "run: F frames/s" and "run/frames: R".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/median.h"
#include "model/alphabete.h"
#include "model/ganzzahl.h"
#include "model/walze.h"
#include "tests/layout.h"
#include "turning/drehwerk.h"
#include "turning/fenster.h"
#include "view/bild.h"

namespace {

constexpr int kBreite = zw::layout::kMalBreite;
constexpr int kHoehe = zw::layout::kMalHoehe;
constexpr int kSchritte = zw::kScheiben * (zw::kBuchstaben - 1);
constexpr int kBilder = kSchritte + 1;  // every step's frame at rest, then the run's last frame

// The real wood and real letter tiles, made once: the window makes them once too.
struct Bilderzeug {
  Bilderzeug() : textur(QStringLiteral(ZW_QUELLE "/resources/textur.bmp")) {
    buchstaben.bauen(zw::layout::kSpaltenbreite);
  }
  QImage textur;
  zw::Kacheln buchstaben;
};

const Bilderzeug& bilderzeug() {
  static const Bilderzeug zeug;
  return zeug;
}

// A window without widgets whose frames are the real thing: the disk order and
// shift code are read from its fields as the real window reads them, and the
// whole cylinder is composed into an image the paint box's size. Only putting
// the image on a screen is left out.
class BildFenster : public zw::Fenster {
public:
  // The fields are set in the initialiser: assigning "3" in the body trips
  // GCC 12's -Wrestrict false alarm in optimised builds.
  BildFenster()
      : bild_(kBreite, kHoehe, QImage::Format_RGB32),
        drehwerk_(*this, zustand_, std::chrono::nanoseconds{0}),
        felder_{{zw::Feld::verschiebungskode, "3"}, {zw::Feld::reihenfolge, std::string(zw::kStandardReihenfolge)}} {}

  void bildZeigen() override {
    const std::string reihenfolge = drehwerk_.reihenfolgeLesen();
    const std::int32_t kode = zw::ganzzahl(felder_[zw::Feld::verschiebungskode]);
    zw::zeichnen(bild_,
                 {zw::scheibenAlphabete(), reihenfolge, zw::effektiveVerschiebung(kode), bilderzeug().buchstaben,
                  bilderzeug().textur},
                 zustand_, vorrat_);
    ++bilder;
  }
  void nachrichtenVerarbeiten(std::chrono::nanoseconds) override { QCoreApplication::processEvents(); }
  bool schliesst() const override { return false; }
  int geschwindigkeit() const override { return 0; }
  std::string text(zw::Feld feld) const override {
    const auto it = felder_.find(feld);
    return it == felder_.end() ? std::string() : it->second;
  }
  void setzeText(zw::Feld feld, const std::string& text) override { felder_[feld] = text; }
  void setzeBeschriftung(zw::Betrieb, const std::string&) override {}

  // All disks at position 0, a first frame drawn (as the window's first paint
  // does, so the run compares with a full entry row), and as message the letter
  // just before 'A' on every disk: index 25 of its alphabet, 25 steps away.
  void schlimmsterAnfang() {
    zustand_.zuruecksetzen();
    std::string nachricht;
    for (int k = 0; k < zw::kScheiben; ++k) {
      nachricht.push_back(
          zw::alphabetDerSpalte(zw::scheibenAlphabete(), zw::kStandardReihenfolge, k)[zw::kBuchstaben - 1]);
    }
    felder_[zw::Feld::klartext] = nachricht;
    felder_[zw::Feld::geheimtext].clear();
    bildZeigen();
    bilder = 0;
  }

  zw::Drehwerk& drehwerk() { return drehwerk_; }
  const zw::Zustand& zustand() const { return zustand_; }
  const QImage& bild() const { return bild_; }
  int bilder = 0;

private:
  QImage bild_;
  zw::Zustand zustand_;
  zw::Bildvorrat vorrat_;
  zw::Drehwerk drehwerk_;
  std::map<zw::Feld, std::string> felder_;
};

void BM_Lauf(benchmark::State& state) {
  BildFenster fenster;
  for (auto _ : state) {
    state.PauseTiming();
    fenster.schlimmsterAnfang();
    state.ResumeTiming();
    fenster.drehwerk().lauf(zw::Betrieb::kodieren);
    benchmark::DoNotOptimize(fenster.bild().constBits());
    benchmark::ClobberMemory();
    state.PauseTiming();
    // A run that took a shorter road would flatter the figure.
    const bool ganz = fenster.bilder == kBilder && fenster.zustand().eingang == fenster.text(zw::Feld::klartext) &&
                      fenster.text(zw::Feld::geheimtext).size() == static_cast<std::size_t>(zw::kScheiben);
    state.ResumeTiming();
    if (!ganz) {
      state.SkipWithError("the run did not draw 626 frames and bring the whole message into the reading row");
      break;
    }
  }
  state.counters["frames"] = kBilder;
}

// The floor: 626 bare compositions of the start-state frame, with no turning,
// no fields and no comparisons around them.
void BM_Bilder(benchmark::State& state) {
  const auto& zeug = bilderzeug();
  zw::Zustand zustand;
  zw::Bildvorrat vorrat;
  QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
  const zw::Bildeingaben ein{zw::scheibenAlphabete(), zw::kStandardReihenfolge, 3, zeug.buchstaben, zeug.textur};
  for (auto _ : state) {
    for (int i = 0; i < kBilder; ++i) {
      zw::zeichnen(bild, ein, zustand, vorrat);
      benchmark::DoNotOptimize(bild.constBits());
      benchmark::ClobberMemory();
    }
  }
}

BENCHMARK(BM_Lauf)->Name("run")->Repetitions(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bilder)->Name("frames")->Repetitions(11)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the tiles and the reading-row texts
  // The two are timed in turns, in random order, so that a busy spell of the
  // machine falls on both alike instead of skewing the ratio; a flag given on
  // the command line still wins, as it comes later.
  std::vector<char*> argumente(argv, argv + argc);
  char verschraenkt[] = "--benchmark_enable_random_interleaving=true";
  argumente.insert(argumente.begin() + 1, verschraenkt);
  int anzahl = static_cast<int>(argumente.size());
  benchmark::Initialize(&anzahl, argumente.data());
  if (bilderzeug().textur.isNull()) {
    std::fprintf(stderr, "lauf_bench: cannot load %s/resources/textur.bmp\n", ZW_QUELLE);
    return 1;
  }
  zw::bench::MedianReporter reporter(zw::bench::MedianReporter::Zeit::wand);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto lauf = reporter.median("run");  // ms
  const auto verhaeltnis = reporter.verhaeltnis("run", "frames");
  if (reporter.fehler() || !lauf || *lauf <= 0 || !verhaeltnis) {
    std::fprintf(stderr, "lauf_bench: both benchmarks must run without error to give the figures\n");
    return 1;
  }
  std::printf("run: %.1f frames/s\n", kBilder / (*lauf / 1e3));
  std::printf("run/frames: %.3f\n", *verhaeltnis);
  return 0;
}
