// The window tests that need screens of several densities: the offscreen
// platform with three screens side by side, at ratios 1, 1.5 and 2.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZW_SOURCE_DIR "/tests/app/screens.json");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
