// Sections: timing a pair; the lines as the figures run; the figures at the end.
#include "bench/figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>

namespace zw::bench {

namespace {

// A measurement lasts at least this long: runs shorter than that are timed
// several at a time, so that reading the clock costs nothing beside them.
constexpr double kShortestMeasurement = 10e-3;  // seconds

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

std::vector<double> ratios(const std::vector<double>& subject, const std::vector<double>& floor) {
  std::vector<double> r(subject.size());
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = subject[i] / floor[i];
  return r;
}

// The value a quarter (q = 1) or three quarters (q = 3) of the way up.
double quartile(std::vector<double> values, int q) {
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) * static_cast<std::size_t>(q) / 4];
}

std::string duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.3f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  }
  return text;
}

}  // namespace

// --- Timing a pair ----------------------------------------------------------------------

double Figures::now() const {
  if (clock_ == Clock::wall) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // The whole process: Qt paints with helper threads of its own.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Figures::measure(benchmark::State& state, const Figure& figure, Timed& timed) const {
  const char* error = nullptr;
  // The seconds of one run, averaged over `runs` runs of `work`, `before` each untimed.
  const auto time = [&](const Work& work, const std::function<void()>& before, int runs) {
    double seconds = 0;
    for (int i = 0; i < runs && !error; ++i) {
      if (before) before();
      const double start = now();
      error = work();
      seconds += now() - start;
    }
    return seconds / runs;
  };
  const auto runsFor = [](double seconds) {
    return seconds >= kShortestMeasurement ? 1 : static_cast<int>(std::ceil(kShortestMeasurement / seconds));
  };
  static const std::function<void()> nothing;
  // A first run of each side, untimed in the figure: it pages in tables and
  // files, and tells how many runs make a measurement.
  int subjectRuns = 1;
  int floorRuns = 1;
  if (!quick_) {
    subjectRuns = runsFor(time(figure.subject, figure.beforeSubject, 1));
    if (figure.floor && !error) floorRuns = runsFor(time(figure.floor, nothing, 1));
  }
  if (error) {
    timed.failed = true;
    return state.SkipWithError(error);
  }
  std::vector<double> subject;
  std::vector<double> floor;
  for (auto _ : state) {
    // Turns about, so that neither side always follows the other.
    const bool subjectFirst = subject.size() % 2 == 0;
    if (figure.floor && !subjectFirst) floor.push_back(time(figure.floor, nothing, floorRuns));
    subject.push_back(time(figure.subject, figure.beforeSubject, subjectRuns));
    if (figure.floor && subjectFirst) floor.push_back(time(figure.floor, nothing, floorRuns));
    if (error) {
      timed.failed = true;
      state.SkipWithError(error);
      return;
    }
  }
  state.counters["subject"] = median(subject);
  if (figure.floor) {
    const std::vector<double> r = ratios(subject, floor);
    state.counters["floor"] = median(floor);
    state.counters["ratio"] = median(r);
    state.counters["low"] = quartile(r, 1);
    state.counters["high"] = quartile(r, 3);
  }
  timed.subject.insert(timed.subject.end(), subject.begin(), subject.end());
  timed.floor.insert(timed.floor.end(), floor.begin(), floor.end());
}

// --- The lines as the figures run -------------------------------------------------------

namespace {

// One line for each run of a figure: its sides' median times and the spread
// of its pairs' ratios; a failed run says why.
class Lines : public benchmark::BenchmarkReporter {
public:
  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    std::ostream& out = GetOutputStream();
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string& label = run.run_name.function_name;
      if (run.error_occurred) {
        out << label << ": failed: " << run.error_message << '\n';
        continue;
      }
      const auto counter = [&](const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : it->second.value;
      };
      char line[256];
      if (run.counters.count("ratio") == 0) {
        std::snprintf(line, sizeof line, "  %-28s %12s", label.c_str(), duration(counter("subject")).c_str());
      } else {
        std::snprintf(line, sizeof line, "  %-28s %12s  floor %12s  ratio %.3f (middle half %.3f to %.3f)",
                      label.c_str(), duration(counter("subject")).c_str(), duration(counter("floor")).c_str(),
                      counter("ratio"), counter("low"), counter("high"));
      }
      const char* what = run.counters.count("ratio") == 0 ? " run" : " pair";
      out << line << " over " << run.iterations << what << (run.iterations == 1 ? "\n" : "s\n") << std::flush;
    }
  }
};

}  // namespace

// --- The figures at the end -------------------------------------------------------------

Figures::Figures(int argc, char** argv, Clock clock) : clock_(clock) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--quick") == 0) {
      quick_ = true;
    } else {
      arguments.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
}

void Figures::add(Figure figure) {
  const std::size_t index = figures_.size();
  const int pairs = quick_ ? 1 : figure.pairs;
  figures_.push_back(std::move(figure));
  timed_.emplace_back();
  benchmark::RegisterBenchmark(figures_.back().label.c_str(), [this, index](benchmark::State& state) {
    measure(state, figures_[index], timed_[index]);
  })->Iterations(pairs);
}

int Figures::run(const char* program) {
  Lines lines;
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&lines);
  benchmark::Shutdown();
  const bool failed = std::any_of(timed_.begin(), timed_.end(), [](const Timed& t) { return t.failed; });
  if (failed || ran == 0) {
    std::fprintf(stderr, "%s: %s\n", program, failed ? "a measurement failed" : "no benchmark ran");
    return 1;
  }
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    const Figure& figure = figures_[i];
    const Timed& timed = timed_[i];
    if (timed.subject.empty()) continue;  // not chosen
    if (figure.floor) {
      std::printf("%s: %.*f\n", figure.label.c_str(), figure.decimals, median(ratios(timed.subject, timed.floor)));
    } else {
      std::printf("%s: %.*f ms\n", figure.label.c_str(), figure.decimals, median(timed.subject) * 1e3);
    }
  }
  return 0;
}

std::optional<double> Figures::subjectSeconds(const std::string& label) const {
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (figures_[i].label == label && !timed_[i].subject.empty()) return median(timed_[i].subject);
  }
  return std::nullopt;
}

std::string sizeName(std::size_t bytes) {
  return bytes % 1'000'000 == 0 ? std::to_string(bytes / 1'000'000) + " MB" : std::to_string(bytes / 1'000) + " kB";
}

}  // namespace zw::bench
