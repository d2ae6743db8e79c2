#include "app/scale_factor.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ui_main_window.h"

namespace {

std::optional<double> finiteNumber(const std::string& text) {
  bool number = false;
  const double value = QByteArray::fromStdString(text).toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string shown(double factor) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", factor);
  return text;
}

// The largest factor at which the window, with room for a title bar, fits
// the primary screen's available area, measured at factor 1.
double fittingFactor(int argc, char** argv) {
  const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
  qputenv("QT_SCALE_FACTOR", "1");
  std::vector<char*> arguments(argv, argv + argc);  // the real application must see them all again
  int count = argc;
  double fitting = 1;
  {
    QApplication probe(count, arguments.data());
    QWidget form;
    Ui::MainWindow layout;
    layout.setupUi(&form);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      const QRect room = screen->availableGeometry();
      const int titleBar = form.style()->pixelMetric(QStyle::PM_TitleBarHeight);
      fitting = std::min(static_cast<double>(room.width()) / form.width(),
                         static_cast<double>(room.height()) / (form.height() + titleBar));
    }
  }
  qputenv("QT_SCALE_FACTOR", asked);
  return fitting;
}

}  // namespace

bool scaleNeedsScreen(const std::string& asked) {
  const auto factor = finiteNumber(asked);
  return factor && *factor > 1;
}

ScaleChoice chooseScale(const std::string& asked, std::optional<double> fitting) {
  const std::string prefix = "zidiriraz: QT_SCALE_FACTOR " + asked;
  const auto factor = finiteNumber(asked);
  if (!factor) return {1.0, prefix + " is no finite number; taking 1"};
  if (*factor < 1) return {1.0, prefix + " is below 1, which Qt's widgets cannot draw; taking 1"};
  if (!fitting || *factor <= *fitting) return {};
  // Two decimals, rounded down, so that the window surely fits.
  const double largest = std::floor(*fitting * 100) / 100;
  if (largest <= 1) return {1.0, prefix + " makes the window larger than the screen, as even 1 does; taking 1"};
  return {largest,
          prefix + " makes the window larger than the screen; taking " + shown(largest) + ", the largest that fits"};
}

void settleScaleFactor(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  const std::string asked = qgetenv("QT_SCALE_FACTOR").toStdString();
  if (asked.empty()) return;
  const ScaleChoice choice =
      chooseScale(asked, scaleNeedsScreen(asked) ? std::optional(fittingFactor(argc, argv)) : std::nullopt);
  if (!choice.factor) return;
  std::fprintf(stderr, "%s\n", choice.note.c_str());
  qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(shown(*choice.factor)));
}
