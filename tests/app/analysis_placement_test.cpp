// Where the analysis window opens: beside the main window where the screen
// has room, else over nothing of the main window but its picture; worked out
// by hand for a few screens, and held to those rules over many, with the
// analysis window's real smallest size.
#include <gtest/gtest.h>

#include <QRect>
#include <QTest>
#include <string>

#include "app/analysis_placement.h"
#include "app/analysis_window.h"
#include "app/main_window.h"
#include "app/start_position.h"
#include "model/cylinder.h"
#include "tests/layout.h"

namespace {

// The main window's frame on a screen without a window manager, its control
// bar below the picture, and the analysis window's wanted size.
constexpr QSize kMain(zw::layout::kWindowWidth, zw::layout::kWindowHeight);
constexpr int kPicture = zw::layout::kCanvasHeight;
constexpr QSize kWanted(kAnalysisWindowWidth, zw::layout::kWindowHeight);

QRect controlsOf(const QRect& main) {
  return {main.left(), main.top() + kPicture, main.width(), main.height() - kPicture};
}

struct PlacementCase {
  const char* name;
  QRect available;
  QPoint main;        // where the main window stands
  QPoint mainPlaced;  // where it stands afterwards
  QRect analysis;     // the analysis window's frame
};

TEST(AnalysisPlacement, WorkedOutByHand) {
  const QSize least(420, 460);
  const PlacementCase cases[] = {
      {"1920 x 1080, the main window centred: moved left, beside it",
       {0, 0, 1920, 1080},
       {465, 204},
       {290, 204},
       {1280, 204, 640, 671}},
      {"1920 x 1080, the pair centred: beside it", {0, 0, 1920, 1080}, {145, 204}, {145, 204}, {1135, 204, 640, 671}},
      {"1920 x 1080, the main window at the right: to its left",
       {0, 0, 1920, 1080},
       {930, 204},
       {930, 204},
       {290, 204, 640, 671}},
      {"1366 x 768: over the picture's right part", {0, 0, 1366, 768}, {188, 48}, {188, 48}, {726, 48, 640, 552}},
      {"1024 x 768: over the picture", {0, 0, 1024, 768}, {17, 48}, {17, 48}, {384, 48, 640, 552}},
      {"800 x 600, the main window larger: over the picture", {0, 0, 800, 600}, {0, 0}, {0, 0}, {160, 0, 640, 552}},
      {"a portrait screen, the main window at its top: below it",
       {0, 0, 1200, 1920},
       {105, 0},
       {105, 0},
       {560, 671, 640, 671}},
      {"a second screen under a panel: over the picture",
       {1920, 30, 1366, 738},
       {2108, 63},
       {2108, 63},
       {2646, 63, 640, 552}},
      {"controls off the screen: anywhere on it", {0, 0, 640, 480}, {0, 0}, {0, 0}, {0, 0, 640, 480}},
  };
  for (const PlacementCase& c : cases) {
    const QRect main(c.main, kMain);
    const AnalysisPlacement placed = placeAnalysisWindow(c.available, main, controlsOf(main), kWanted, least);
    EXPECT_EQ(placed.main, QRect(c.mainPlaced, kMain)) << c.name;
    EXPECT_EQ(placed.analysis, c.analysis) << c.name;
  }
}

// Main window shown, so that the analysis window's smallest size is its real one.
class AnalysisPlacementRules : public testing::Test {
protected:
  zw::State state;
  MainWindow main{state};
};

TEST_F(AnalysisPlacementRules, BesideWhereThereIsRoomElseOverThePictureOnly) {
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  ASSERT_EQ(main.controlsOnScreen(), controlsOf(main.geometry()));  // the control bar, as taken here
  const AnalysisWindow analysis(main.cylinder());
  const QSize least = analysis.minimumSizeHint();
  const QSize screens[] = {{2560, 1440}, {1920, 1080}, {1680, 1050}, {1600, 900}, {1440, 900},
                           {1366, 768},  {1280, 1024}, {1280, 800},  {1024, 768}, {800, 600}};
  for (const QSize& screen : screens) {
    for (const int panel : {0, 32}) {
      for (const int title : {0, 30}) {  // without a window manager, and with its title bars
        const QRect available(0, panel, screen.width(), screen.height() - panel);
        const QSize mainFrameSize = kMain + QSize(0, title);
        const QSize bar(0, title);
        const QPoint starts[] = {
            startPosition(available, mainFrameSize),                                   // opened later with F9
            startPosition(available, mainFrameSize + QSize(kAnalysisWindowWidth, 0)),  // opened with --analyse
            available.topLeft(),
            {available.right() + 1 - kMain.width(), available.top()},
        };
        for (const QPoint& start : starts) {
          const std::string name = std::to_string(screen.width()) + " x " + std::to_string(screen.height()) +
                                   ", panel " + std::to_string(panel) + ", title bar " + std::to_string(title) +
                                   ", main window at " + std::to_string(start.x()) + ", " + std::to_string(start.y());
          const QRect mainFrame(start, mainFrameSize);
          const QRect controls = controlsOf(QRect(start + QPoint(0, title), kMain));
          const AnalysisPlacement placed =
              placeAnalysisWindow(available, mainFrame, controls, kWanted + bar, least + bar);
          EXPECT_TRUE(available.contains(placed.analysis)) << name;
          EXPECT_EQ(placed.main.top(), mainFrame.top()) << name;
          EXPECT_GE(placed.analysis.width(), least.width()) << name;
          EXPECT_GE(placed.analysis.height(), least.height() + title) << name;
          if (mainFrame.width() + kWanted.width() <= available.width()) {
            EXPECT_FALSE(placed.analysis.intersects(placed.main)) << name;
            EXPECT_TRUE(available.contains(placed.main) || !available.contains(mainFrame)) << name;
            EXPECT_EQ(placed.analysis.size(), (kWanted + bar).boundedTo(available.size())) << name;
          } else {
            EXPECT_EQ(placed.main, mainFrame) << name;
            EXPECT_FALSE(placed.analysis.intersects(controls.intersected(available))) << name;
          }
        }
      }
    }
  }
}

}  // namespace
