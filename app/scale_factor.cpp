#include "app/scale_factor.h"

#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef Q_OS_WIN
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

// What a start made anew by fitScaleFactor is to do: "settled", or
// "measure <factor> <subject>" for a start at 1 made to measure the screen.
// Set by the program for itself only.
constexpr char kRestartVariable[] = "ZIDIRIRAZ_SCALE_RESTART";

// The variables by which Qt 6 comes to a factor.
constexpr const char* kScaleVariables[] = {
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",  "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
    "QT_FONT_DPI",     "QT_ENABLE_HIGHDPI_SCALING"};

constexpr double kSlack = 1e-9;  // a product of factors meant to be 1 may miss it by a rounding

// The room left above the window for the desktop's title bar, in logical
// pixels: Fusion's own title bar at 96 dots per inch. The style's figure
// itself shrinks with the fonts' resolution, which a rounded screen factor
// changes.
constexpr int kTitleBarRoom = 24;

std::optional<double> number(const std::string& text) {
  bool ok = false;
  const double value = QByteArray::fromStdString(text).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

std::string shown(double factor) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", factor);
  return text;
}

// Two decimals, rounded down, so that the window surely fits; a hair of slack
// keeps 1.13, which is a little less in binary, at 1.13.
double twoDecimalsDown(double factor) { return std::floor(factor * 100 + 1e-7) / 100; }

// Where the factor came from, as the note names it: the variables that were
// set when the program started, or the screen itself.
std::string& askedSubject() {
  static std::string subject;
  return subject;
}

std::string subjectNow() {
  std::string subject;
  for (const char* name : kScaleVariables) {
    if (!qEnvironmentVariableIsSet(name)) continue;
    if (!subject.empty()) subject += ' ';
    subject += std::string(name) + "=" + qgetenv(name).toStdString();
  }
  return subject.empty() ? "the screen's own" : subject;
}

void settle(const char* name, VariableChoice (*rule)(const std::string&)) {
  if (!qEnvironmentVariableIsSet(name)) return;
  const VariableChoice choice = rule(qgetenv(name).toStdString());
  if (!choice.text) return;
  std::fprintf(stderr, "%s\n", choice.note.c_str());
  qputenv(name, QByteArray::fromStdString(*choice.text));
}

[[noreturn]] void startAnew(const std::vector<std::string>& arguments, double factor) {
  std::fflush(stdout);
  std::fflush(stderr);
  QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
  if (program.isEmpty() && !arguments.empty()) program = QByteArray::fromStdString(arguments.front());
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
#ifdef Q_OS_WIN
  _execv(program.constData(), argv.data());
#else
  execv(program.constData(), argv.data());
#endif
  std::fprintf(stderr, "zidiriraz: cannot start anew at scale factor %s: %s\n", shown(factor).c_str(),
               std::strerror(errno));
  std::_Exit(2);
}

}  // namespace

VariableChoice settleGlobalFactor(const std::string& text) {
  if (text.empty()) return {};  // as Qt takes it: unset
  const std::string prefix = "zidiriraz: QT_SCALE_FACTOR " + text;
  const auto factor = number(text);
  if (!factor || !std::isfinite(*factor)) return {"1", prefix + " is no finite number; taking 1"};
  if (*factor <= 0) return {"1", prefix + " is below 1, which Qt's widgets cannot draw; taking 1"};
  return {};
}

VariableChoice settleScreenFactors(const std::string& text) {
  std::string settled;
  bool changed = false;
  std::size_t start = 0;
  for (bool first = true; start <= text.size(); first = false) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string screenEntry = text.substr(start, end - start);
    const std::size_t equals = screenEntry.rfind('=');
    const std::size_t at = equals == std::string::npos ? 0 : equals + 1;
    const auto factor = number(screenEntry.substr(at));
    const bool infinite = factor && !std::isfinite(*factor);
    settled += (first ? "" : ";") + (infinite ? screenEntry.substr(0, at) + "1" : screenEntry);
    changed = changed || infinite;
    start = end + 1;
  }
  if (!changed) return {};
  return {settled,
          "zidiriraz: QT_SCREEN_SCALE_FACTORS " + text + " holds a factor that is no finite number; taking 1 for it"};
}

FitChoice chooseFit(const ScreenFit& fit, const AskedFactor& asked, bool measuring) {
  const std::string said = "zidiriraz: scale factor " + shown(asked.factor) + " (" + asked.subject + ")";
  if (!std::isfinite(fit.factor) || fit.factor <= 0) return {1.0, true, {}};
  if (fit.factor < 1 - kSlack) return {1.0, false, said + " is below 1, which Qt's widgets cannot draw; taking 1"};
  const bool fits = fit.window.width() <= fit.available.width() && fit.window.height() <= fit.available.height();
  const bool atOne = std::abs(fit.factor - 1) < kSlack;
  // At 1 there is nothing to change unless a larger factor was asked first.
  if (!measuring && (fits || atOne)) return {};

  // Qt gives the available area in logical pixels rounded to whole ones, so
  // at a factor f the screen's own pixels are known to within f / 2; at 1
  // exactly.
  const double slack = atOne ? 0 : 0.5;
  const auto largest = [&](double more) {
    return fit.factor * std::min((fit.available.width() + more) / fit.window.width(),
                                 (fit.available.height() + more) / fit.window.height());
  };
  const double largestFitting = twoDecimalsDown(largest(-slack));
  if (largestFitting != twoDecimalsDown(largest(slack))) return {1.0, true, {}};
  if (largestFitting > 1) {
    return {
        largestFitting, false,
        said + " makes the window larger than the screen; taking " + shown(largestFitting) + ", the largest that fits"};
  }
  const std::optional<double> one = fit.factor > 1 + kSlack ? std::optional(1.0) : std::nullopt;
  if (largest(0) >= 1 - kSlack) {
    return {one, false, said + " makes the window larger than the screen; taking 1, the largest that fits"};
  }
  return {one, false, said + " makes the window larger than the screen, as even 1 does; taking 1"};
}

void settleScaleVariables() {
  askedSubject() = subjectNow();
  settle("QT_SCALE_FACTOR", settleGlobalFactor);
  settle("QT_SCREEN_SCALE_FACTORS", settleScreenFactors);
}

void fitScaleFactor(const QWidget& window, const std::vector<std::string>& arguments) {
  const std::string restart = qgetenv(kRestartVariable).toStdString();
  qunsetenv(kRestartVariable);
  if (restart == "settled") return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;

  // A start made to measure carries the factor first asked and where it came from.
  const bool measuring = restart.rfind("measure ", 0) == 0;
  AskedFactor asked{screen->devicePixelRatio(), askedSubject()};
  if (measuring) {
    const std::size_t space = restart.find(' ', 8);
    asked.factor = number(restart.substr(8, space - 8)).value_or(asked.factor);
    if (space != std::string::npos) asked.subject = restart.substr(space + 1);
  }
  const ScreenFit fit{screen->devicePixelRatio(), screen->availableGeometry().size(),
                      window.size() + QSize(0, kTitleBarRoom)};
  const FitChoice choice = chooseFit(fit, asked, measuring);
  if (!choice.note.empty()) std::fprintf(stderr, "%s\n", choice.note.c_str());
  if (!choice.restartAt) return;

  // Qt multiplies QT_SCALE_FACTOR by the screen's own factor, so the new
  // global factor is the one wanted over the screen's. Where that is no
  // usable number, the screen's own is left out and the new start measures.
  const double global = number(qgetenv("QT_SCALE_FACTOR").toStdString()).value_or(1.0);
  const double screenFactor = fit.factor / (global > 0 ? global : 1.0);
  double newGlobal = *choice.restartAt / screenFactor;
  bool measure = choice.measure;
  if (!std::isfinite(newGlobal) || newGlobal <= 0) {
    newGlobal = *choice.restartAt;
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    measure = !measuring;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", newGlobal);
  qputenv("QT_SCALE_FACTOR", text);
  qputenv(kRestartVariable,
          QByteArray::fromStdString(measure ? "measure " + shown(asked.factor) + " " + asked.subject : "settled"));
  startAnew(arguments, *choice.restartAt);
}
