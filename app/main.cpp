// Start-up: the application, its title and icon, the one window, the loop.

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "app/befehlszeile.h"
#include "app/hauptfenster.h"
#include "app/startort.h"

namespace {

// X11 and Wayland name their display in the environment; Windows and macOS
// always have one.
bool anzeigeVorhanden() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const auto ende = befehlszeileBeantworten(argc, argv)) return *ende;
  if (!anzeigeVorhanden()) {
    std::fputs("zidiriraz: no display to open the window on; set DISPLAY (or run it under xvfb-run)\n", stderr);
    return 2;
  }
  QApplication anwendung(argc, argv);
  if (const auto ende = befehlszeilePruefen(QApplication::arguments())) return *ende;
  QApplication::setApplicationName(QStringLiteral("zidiriraz"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zidiriraz"));
  QApplication::setWindowIcon(zidirirazSymbol());

  zw::Zustand zustand;
  Hauptfenster fenster(zustand);
  if (const QScreen* bildschirm = fenster.screen()) {
    fenster.move(startOrt(bildschirm->availableGeometry(), fenster.frameGeometry().size()));
  }
  fenster.show();
  return QApplication::exec();
}
