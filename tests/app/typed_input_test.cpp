// What the user types survives whatever the program does meanwhile: a speed
// typed far past the field's range, a disk order half typed while the disks
// turn, fields the program rewrites (all of them take Ctrl+Z back).
#include <QElapsedTimer>
#include <QMouseEvent>

#include "model/alphabets.h"
#include "tests/app/window_fixture.h"

namespace {

using TypedInputTest = WindowTest;

// Queues a press and release at `where` in `w`, delivered at the next message processing.
void queueClick(QWidget* w, QPoint where) {
  const QPointF global = w->mapToGlobal(QPointF(where));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(where), global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(where), global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

void undo(QLineEdit* field) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
}

// The speed field keeps what is typed until it loses the focus; clicks and runs
// take it within 0..10 meanwhile. At 2147483647 frames a letter a click would
// never end, and 32 of them would leave every button waiting behind them.
TEST_F(TypedInputTest, AHugeTypedSpeedTurnsDisksAndLeavesTheButtonsAlive) {
  spinText("2147483647");
  for (int i = 0; i < 40; ++i) queueClick(ui->canvas, {layout::columnMiddle(6), layout::kTop});
  queueClick(ui->cylinderForward, ui->cylinderForward->rect().center());
  QElapsedTimer timer;
  timer.start();
  click(ui->canvas, {layout::columnMiddle(6), layout::kTop});  // the first click; the rest nest in it
  EXPECT_LT(timer.elapsed(), 60'000);
  EXPECT_EQ(state.positions[6], 41 % 26 + 1);  // 41 clicks, then the whole cylinder one up
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(ui->speed->findChild<QLineEdit*>()->text(), "2147483647");  // the field keeps what was typed
  EXPECT_TRUE(state.ready);
}

// A typed speed beyond the range is taken as the range's end, however many
// digits it has: a click steps at speed 10, in 11 frames of motion and one at rest.
TEST_F(TypedInputTest, ATypedSpeedBeyondTheRangeIsTakenAsItsEnd) {
  for (const char* typed : {"2147483647", "99999999999999999999", "$7FFFFFFFFFFF"}) {
    SCOPED_TRACE(typed);
    spinText(typed);
    FrameCounter counter(ui->canvas);
    click(ui->canvas, {layout::columnMiddle(2), layout::kTop});
    EXPECT_EQ(counter.frames, 12);
    EXPECT_EQ(ui->speed->findChild<QLineEdit*>()->text(), typed);  // still the field's to clamp
  }
}

// A frame draws the default order while the field holds no usable one, but
// leaves the field as typed; the repairing buttons can be taken back.
TEST_F(TypedInputTest, AHalfTypedDiskOrderSurvivesTheFramesAndARepairCanBeUndone) {
  ui->diskOrder->setFocus();
  ui->diskOrder->selectAll();
  typeText(ui->diskOrder, "ZYX");
  click(ui->canvas, {layout::columnMiddle(0), layout::kTop});  // a step: several frames
  EXPECT_EQ(ui->diskOrder->text(), "ZYX");
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.entryRow[0], 'B');  // disk B, drawn in column 0 as the default order has it
  for (int k = 1; k < zw::kDisks; ++k) {
    EXPECT_EQ(state.exitRow[static_cast<std::size_t>(k)],
              zw::columnAlphabet(zw::diskAlphabets(), zw::kDefaultDiskOrder, k)[3])
        << k;
  }

  click(ui->apply);  // "Übernehmen" repairs the order to the default
  EXPECT_EQ(ui->diskOrder->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
  undo(ui->diskOrder);
  EXPECT_EQ(ui->diskOrder->text(), "ZYX");
}

// Every field the program writes keeps what was typed one Ctrl+Z away.
TEST_F(TypedInputTest, WhatARunWritesCanBeTakenBack) {
  spinText("0");
  emptyField(ui->shiftCode);
  typeText(ui->shiftCode, "-3");
  emptyField(ui->plainMessage);
  typeText(ui->plainMessage, "math ematik");
  click(ui->encode);
  EXPECT_EQ(ui->plainMessage->text(), "MATHEMATIK");
  EXPECT_EQ(ui->shiftCode->text(), "3");
  EXPECT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
  undo(ui->plainMessage);
  EXPECT_EQ(ui->plainMessage->text(), "MATH EMATIK");
  undo(ui->shiftCode);
  EXPECT_EQ(ui->shiftCode->text(), "-3");
  undo(ui->secretMessage);
  EXPECT_EQ(ui->secretMessage->text(), "");
}

}  // namespace
