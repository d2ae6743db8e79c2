// Start-up: the application, its title and icon, the one window, the loop.

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "app/hauptfenster.h"
#include "app/startort.h"

namespace {

bool anzeigeVorhanden() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!anzeigeVorhanden()) {
    std::fputs("zidiriraz: no display to open the window on; set DISPLAY (or run it under xvfb-run)\n", stderr);
    return 2;
  }
  QApplication anwendung(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zidiriraz"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zidiriraz"));
  QApplication::setWindowIcon(zidirirazSymbol());

  TFzidiriraz fenster;
  if (const QScreen* bildschirm = fenster.screen()) {
    fenster.move(startOrt(bildschirm->availableGeometry(), fenster.frameGeometry().size()));
  }
  fenster.show();
  return QApplication::exec();
}
