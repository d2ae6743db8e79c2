// How every benchmark program here measures. A figure is the time of a
// subject over the time of its floor, the least the same work could cost,
// both measured in the same run: they are timed alternately, pair after pair,
// so that a busy spell of a shared machine falls on both alike, and the figure
// is the median of the pairs' ratios. Google Benchmark runs the pairs (one an
// iteration) and takes its usual flags. With --quick each figure times one
// pair on the program's small input: that shows that every benchmark runs and
// checks its results, not what anything costs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zw::bench {

// Processor time suits work that never waits: it leaves out the moments
// another process had the core, which wall time on a busy machine counts.
// Wall time suits work whose pace is what is measured.
enum class Clock { cpu, wall };

// One run of one side's work: nullptr, or why the measurement is void (a run
// that took a shorter road must not flatter a figure).
using Work = std::function<const char*()>;

struct Figure {
  std::string label;  // printed as "label: R"
  Work subject;
  Work floor = {};  // none for a figure that is the subject's time, printed in milliseconds
  int decimals = 2;
  std::function<void()> beforeSubject = {};  // untimed, before every run of the subject
  int pairs = 21;
};

class Figures {
public:
  // Takes --quick, and Google Benchmark's flags, from the command line.
  Figures(int argc, char** argv, Clock clock);

  // Whether to time one pair of each figure on a small input.
  bool quick() const { return quick_; }

  void add(Figure figure);

  // Runs the figures the flags choose, then prints each that ran as its last
  // line, "label: R" (or "label: T ms"), in the order they were added. The
  // program's exit status: 1, with a line on standard error, when a
  // measurement failed or none ran.
  int run(const char* program);

  // After run: the median time of one run of the figure's subject, in seconds.
  std::optional<double> subjectSeconds(const std::string& label) const;

private:
  struct Timed {
    std::vector<double> subject;  // seconds of one run, pair by pair
    std::vector<double> floor;
    bool failed = false;
  };

  void measure(benchmark::State& state, const Figure& figure, Timed& timed) const;
  double now() const;

  Clock clock_;
  bool quick_ = false;
  std::vector<Figure> figures_;
  std::vector<Timed> timed_;  // by figure
};

// "10 MB", "100 kB": a size as a figure's label names it.
std::string sizeName(std::size_t bytes);

}  // namespace zw::bench
