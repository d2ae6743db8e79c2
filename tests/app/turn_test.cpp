#include <QMouseEvent>

#include "tests/app/window_fixture.h"

namespace {

using TurnTest = WindowTest;

// Queues a press and release over the middle of `w`, delivered at the next message processing.
void queueClick(QWidget* w) {
  const QPointF middle = w->rect().center();
  const QPointF global = w->mapToGlobal(middle);
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(TurnTest, EncodeAndDecodeMathematik) {
  click(ui->encode);
  EXPECT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
  EXPECT_EQ(ui->encode->text(), "Nachricht kodieren");
  EXPECT_EQ(ui->shiftCode->text(), "3");
  click(ui->decode);
  EXPECT_EQ(ui->plainMessage->text(), "MATHEMATIK");
  EXPECT_EQ(ui->shiftCode->text(), "-3");
  EXPECT_TRUE(state.ready);
}

// As a new user tries it: a disk order typed, not yet drawn, and a new message.
TEST_F(TurnTest, ARunTakesTheDiskOrderAsTypedBeforeItsFirstFrame) {
  click(ui->encode);
  ASSERT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
  ui->diskOrder->setFocus();
  ui->diskOrder->selectAll();
  typeText(ui->diskOrder, "ZYXWVUTSRQPONMLKJIHGFEDCB");
  ui->plainMessage->setFocus();
  ui->plainMessage->selectAll();
  typeText(ui->plainMessage, "MATH");
  click(ui->encode);
  EXPECT_EQ(QString::fromStdString(state.entryRow.substr(0, 4)), "MATH");
  EXPECT_EQ(ui->secretMessage->text(), "OPOR");
}

TEST_F(TurnTest, AnAbortClickBeforeTheRunEndsItAfterTheFirstStep) {
  spinText("10");
  ui->secretMessage->setText("EARLIER");
  queueClick(ui->encode);
  click(ui->encode);
  EXPECT_EQ(state.positions[0], 1);  // one step, then the run ended
  for (std::size_t k = 1; k < 25; ++k) EXPECT_EQ(state.positions[k], 0);
  EXPECT_EQ(ui->secretMessage->text(), "EARLIER");  // no half-made secret
  EXPECT_EQ(ui->encode->text(), "Nachricht kodieren");
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(state.turnOffsets[0], 0.0);
}

TEST_F(TurnTest, CylinderForwardDuringARunAbortsItWithoutTurning) {
  spinText("5");
  queueClick(ui->cylinderForward);
  click(ui->encode);
  EXPECT_EQ(state.positions[0], 1);
  for (std::size_t k = 1; k < 25; ++k) EXPECT_EQ(state.positions[k], 0);
  EXPECT_EQ(ui->encode->text(), "Nachricht kodieren");
}

TEST_F(TurnTest, PointerIsAHandOverTheDisks) {
  struct Case {
    int x;
    Qt::CursorShape shape;
  };
  const Case cases[] = {{10, Qt::ArrowCursor},
                        {layout::kMargin, Qt::ArrowCursor},
                        {layout::kMargin + 1, Qt::PointingHandCursor},
                        {layout::kRight - 1, Qt::PointingHandCursor},
                        {layout::kRight, Qt::ArrowCursor}};
  for (const auto& f : cases) {
    QTest::mouseMove(ui->canvas, {f.x, layout::kAxle});
    QApplication::processEvents();
    EXPECT_EQ(ui->canvas->cursor().shape(), f.shape) << "x = " << f.x;
  }
}

TEST_F(TurnTest, ClickAboveTheAxleTurnsUpBelowItDown) {
  click(ui->canvas, {layout::columnMiddle(0), layout::kAxle});
  EXPECT_EQ(state.positions[0], 1);
  EXPECT_EQ(state.entryRow[0], 'B');
  click(ui->canvas, {layout::columnMiddle(0), layout::kAxle + 1});
  click(ui->canvas, {layout::columnMiddle(0), layout::kAxle + 1});
  EXPECT_EQ(state.positions[0], 25);
  click(ui->canvas, {layout::kRight - 1, 5}, Qt::RightButton);
  EXPECT_EQ(state.positions[24], 1);
  click(ui->canvas, {layout::kMargin, layout::kTop});  // over no disk
  EXPECT_EQ(state.positions[0], 25);
}

TEST_F(TurnTest, ShuffleAndApply) {
  click(ui->shuffle);
  EXPECT_EQ(ui->diskOrder->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS");
  EXPECT_EQ(state.entryRow, std::string(25, 'A'));  // positions stay
  click(ui->apply);
  EXPECT_EQ(ui->diskOrder->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS");
  click(ui->shuffle);
  EXPECT_EQ(ui->diskOrder->text(), "LBSZVGCMIOPYTRWFDXEJHNUKQ");  // builds on the field and the generator
  ui->diskOrder->setText("BCDEFGHIJKLMNOPQRSTUVWXYA");
  click(ui->apply);
  EXPECT_EQ(ui->diskOrder->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(TurnTest, AnErrorMidRunLeavesNoHangingWindow) {
  spinText("2");
  QTimer disruption;
  disruption.setSingleShot(true);
  QObject::connect(&disruption, &QTimer::timeout, [&] { ui->shiftCode->setText("x"); });
  disruption.start(0);
  const auto boxes = boxesDuring([&] { click(ui->encode); });
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(state.ready);
  EXPECT_EQ(ui->encode->text(), "Nachricht kodieren");
  for (double offset : state.turnOffsets) EXPECT_EQ(offset, 0.0);
  EXPECT_EQ(state.positions[0], 0);  // the failing step did not turn its disk
}

// The window's own frames are the view's committed pictures, start to end of a run.
TEST_F(TurnTest, FramesMatchTheCommittedPictures) {
  const QString folder = QStringLiteral(ZW_SOURCE_DIR "/tests/view/golden_frames/");
  EXPECT_EQ(frame(), QImage(folder + "start.png").convertToFormat(QImage::Format_RGB32));
  click(ui->encode);
  ASSERT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
  EXPECT_EQ(frame(), QImage(folder + "mathematik_encoded.png").convertToFormat(QImage::Format_RGB32));
}

}  // namespace
