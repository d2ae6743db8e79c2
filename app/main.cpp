// Start-up: the application, its title and icon, the one window, the loop.

#include <QApplication>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_opener.h"
#include "app/analysis_window.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/scale_factor.h"
#include "app/start_position.h"
#include "app/startup.h"

namespace {

// X11 and Wayland name their display in the environment; Windows and macOS
// always have one.
bool displayAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  const CommandLineAnswer answer = answerCommandLine(argc, argv);
  if (answer.exitCode) return *answer.exitCode;
  if (!displayAvailable()) {
    std::fputs("zidiriraz: no display to open the window on; set DISPLAY (or run it under xvfb-run)\n", stderr);
    return 2;
  }
  const std::vector<std::string> arguments(argv, argv + argc);  // QApplication takes out its own
  std::optional<StartupWatch> watch(std::in_place);
  settleScaleVariables();
  QApplication app(argc, argv);
  watch.reset();
  if (const auto exitCode = checkCommandLine(QApplication::arguments())) return *exitCode;
  QApplication::setApplicationName(QStringLiteral("zidiriraz"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zidiriraz"));
  QApplication::setWindowIcon(applicationIcon());
  QTranslator translator;
  if (!loadTranslation(translator, answer.language)) {
    std::fprintf(stderr, "zidiriraz: the %s texts are missing from this build\n", qPrintable(answer.language));
    return 2;
  }
  if (!translator.isEmpty()) QApplication::installTranslator(&translator);

  zw::State state;
  const zw::DiskSet& disks = answer.disks ? *answer.disks : zw::DiskSet::m94();
  MainWindow window(state, zw::kFrameHold, nullptr, disks);
  fitScaleFactor(window, arguments);
  if (const QScreen* screen = window.screen()) {
    // With the analysis window the two stand side by side, centred as one.
    const QSize size = window.frameGeometry().size() + QSize(answer.analyse ? kAnalysisWindowWidth : 0, 0);
    window.move(startPosition(screen->availableGeometry(), size));
  }
  window.show();
  attachAnalysisWindow(window, answer.analyse);
  return QApplication::exec();
}
