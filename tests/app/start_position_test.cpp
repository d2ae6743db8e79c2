#include <gtest/gtest.h>

#include "app/start_position.h"

namespace {

struct StartCase {
  const char* name;
  QRect available;
  QSize windowSize;
  QPoint place;
};

// The window is 990 x 671 logical pixels; at 200 % a 1280 x 1024 screen has
// 640 x 512 of them.
TEST(StartPosition, CentredWhereItFitsElseAtTheTopLeftCorner) {
  const StartCase cases[] = {
      {"fits: centred", {0, 0, 1280, 1024}, {990, 671}, {145, 176}},
      {"exactly as large: at the corner", {0, 0, 990, 671}, {990, 671}, {0, 0}},
      {"200 % on 1280 x 1024: top-left", {0, 0, 640, 512}, {990, 671}, {0, 0}},
      {"too tall only: at the top, centred across", {0, 0, 1280, 600}, {990, 671}, {145, 0}},
      {"too wide only: at the left, centred down", {0, 0, 900, 1024}, {990, 671}, {0, 176}},
      {"second screen below a panel: centred there", {1280, 30, 1280, 994}, {990, 671}, {1425, 191}},
      {"second screen below a panel, too small: its corner", {1280, 30, 640, 482}, {990, 671}, {1280, 30}},
  };
  for (const auto& f : cases) EXPECT_EQ(startPosition(f.available, f.windowSize), f.place) << f.name;
}

}  // namespace
