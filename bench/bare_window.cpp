// The floor of startup_bench: a Qt window with the main window's controls,
// built from the same layout file by the same generated code, and nothing
// else: no cylinder, texts, icon, translation or frame.
#include <QApplication>
#include <QWidget>

#include "ui_main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  Ui::MainWindow layout;
  layout.setupUi(&window);
  window.show();
  return QApplication::exec();
}
