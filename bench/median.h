// What every benchmark program here does with its results: prints them as
// usual, keeps each benchmark's median time per iteration by name ("frame/100"
// for a benchmark with an argument, "run" for one without), and gives the
// ratio of two of them, the figure a program prints last.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zw::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
  // CPU time suits work that never waits: it leaves out the moments another
  // process had the core, which wall time on a busy machine counts. Wall time
  // suits work whose pace is what is measured.
  enum class Clock { cpu, wall };

  explicit MedianReporter(Clock clock) : clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) failed_ = true;
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
      const std::string& arguments = r.run_name.args;
      medians_[r.run_name.function_name + (arguments.empty() ? "" : "/" + arguments)] =
          clock_ == Clock::cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // In the benchmark's own time unit; none when it did not run.
  std::optional<double> median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? std::nullopt : std::optional(it->second);
  }

  // median(numerator) / median(denominator); none unless both ran and the latter is positive.
  std::optional<double> ratio(const std::string& numerator, const std::string& denominator) const {
    const auto z = median(numerator);
    const auto n = median(denominator);
    if (!z || !n || *n <= 0) return std::nullopt;
    return *z / *n;
  }

  bool failed() const { return failed_; }  // some run ended in an error

private:
  Clock clock_;
  std::map<std::string, double> medians_;
  bool failed_ = false;
};

// A figure a program prints last, "label: R" with R = median(numerator) / median(denominator).
struct Ratio {
  const char* label;
  std::string numerator;
  std::string denominator;
  int decimals;
};

// Prints every figure; none, and a line naming `program` on standard error,
// when some benchmark failed or did not run. The program's exit status.
inline int printRatios(const MedianReporter& reporter, const char* program, std::initializer_list<Ratio> figures) {
  std::vector<double> values;
  for (const Ratio& figure : figures) {
    const auto value = reporter.ratio(figure.numerator, figure.denominator);
    if (!value || reporter.failed()) {
      std::fprintf(stderr, "%s: every benchmark must run to give the ratios\n", program);
      return 1;
    }
    values.push_back(*value);
  }
  auto value = values.begin();
  for (const Ratio& figure : figures) std::printf("%s: %.*f\n", figure.label, figure.decimals, *value++);
  return 0;
}

}  // namespace zw::bench
