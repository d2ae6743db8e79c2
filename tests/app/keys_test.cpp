// The cylinder by keyboard: F6 to the picture and back, the keys there and the
// disk each turns, and the mark of the chosen disk, shown only meanwhile.
#include "tests/app/window_fixture.h"

namespace {

class KeysTest : public WindowTest {
protected:
  void press(int key) const { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); }
};

struct KeyCase {
  const char* name;
  std::vector<int> keys;  // after F6
  int column;             // the disk turned, -1 for none
  int position;           // its position afterwards
};

TEST_F(KeysTest, EachKeyChoosesOrTurnsItsDisk) {
  const KeyCase cases[] = {
      {"Up turns the first disk up", {Qt::Key_Up}, 0, 1},
      {"Down turns it down", {Qt::Key_Down}, 0, 25},
      {"Right chooses the next", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}, 2, 1},
      {"Left and Right come back", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}, 1, 25},
      {"Left stops at the first", {Qt::Key_Left, Qt::Key_Up}, 0, 1},
      {"End chooses the last", {Qt::Key_End, Qt::Key_Down}, 24, 25},
      {"Right stops at the last", {Qt::Key_End, Qt::Key_Right, Qt::Key_Up}, 24, 1},
      {"Home chooses the first", {Qt::Key_End, Qt::Key_Home, Qt::Key_Up}, 0, 1},
      {"each press turns once", {Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 1, 3},
      {"F6 again leaves the picture", {Qt::Key_F6, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, -1, 0},
      {"other keys turn nothing", {Qt::Key_Space, Qt::Key_Return, Qt::Key_A, Qt::Key_PageUp}, -1, 0},
  };
  for (const KeyCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    state.reset();
    ui->shiftCode->setFocus();
    press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), ui->canvas);
    for (const int key : testCase.keys) press(key);
    for (int k = 0; k < zw::kDisks; ++k) {
      EXPECT_EQ(state.positions[static_cast<std::size_t>(k)], k == testCase.column ? testCase.position : 0)
          << "column " << k;
    }
    if (QApplication::focusWidget() == ui->canvas) press(Qt::Key_F6);
    ui->canvas->setFocus();  // the next case starts at the first disk again
    press(Qt::Key_Home);
  }
}

// F6 cycles between the fields and the picture, coming back to the control it
// left; the Tab order goes on as before and does not stop at the picture.
TEST_F(KeysTest, F6GoesToThePictureAndBackToTheControlItLeft) {
  ui->plainMessage->setFocus();
  press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), ui->canvas);
  QTest::keyClick(ui->canvas, Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), ui->plainMessage);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui->encode);
}

// The keys take the clicks' way: a key pressed during a run turns its disk
// as a click does, inside the run, and the run turns the disk on to its letter.
TEST_F(KeysTest, AKeyDuringARunTurnsAsAClickDoes) {
  spinText("1");
  ui->plainMessage->setText("AM");  // column 0 needs no step, column 1 eleven
  ui->canvas->setFocus();
  QTimer key;
  key.setSingleShot(true);
  key.setInterval(0);
  QObject::connect(&key, &QTimer::timeout, [&] { QTest::keyClick(ui->canvas, Qt::Key_Up); });
  key.start();
  click(ui->encode);
  EXPECT_EQ(state.positions[0], 1);  // turned after its position was done: stays
  EXPECT_EQ(state.positions[1], 11);
  EXPECT_TRUE(state.ready);
}

// The mark shows while the keyboard is on the picture, round the chosen disk
// only, and goes with the keyboard: the picture is then as before, to the pixel.
TEST_F(KeysTest, TheChosenDiskIsMarkedOnlyWhileTheKeyboardIsOnThePicture) {
  const QImage before = frame();
  ui->shiftCode->setFocus();
  press(Qt::Key_F6);
  press(Qt::Key_Right);
  press(Qt::Key_Right);
  const QImage marked = frame();
  ASSERT_EQ(marked.size(), before.size());
  int changed = 0;
  int outside = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (marked.pixel(x, y) == before.pixel(x, y)) continue;
      ++changed;
      if (x < layout::columnLeft(2) - 12 || x > layout::columnLeft(3) + 12) ++outside;
    }
  }
  EXPECT_GT(changed, 2 * (layout::kCanvasHeight - 2 * zw::kMarginPixels));  // at least its two sides
  EXPECT_EQ(outside, 0);
  press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), ui->shiftCode);
  EXPECT_EQ(frame(), before);
}

}  // namespace
