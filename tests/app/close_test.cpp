// Bursts of clicks and the close button at awkward moments: nothing is lost,
// nothing overflows, and closing never waits for an animation.
#include <QMouseEvent>

#include "tests/app/window_fixture.h"

namespace {

// An auto-clicker with many fingers: zero-interval timers that each click once
// whenever messages are processed, as clicks from the window system arrive.
// A timer never fires inside its own click, but the others do, so the clicks
// nest in the running steps as a real burst does, and past the nesting bound
// they wait their turn. (Posted events would not nest: Qt delivers them only
// from the outermost message processing.)
class AutoClicker {
public:
  AutoClicker(QWidget* target, int count, std::function<QPoint(int)> where, int fingers = 48)
      : target_(target), count_(count), where_(std::move(where)) {
    for (int i = 0; i < fingers; ++i) {
      auto& timer = fingers_.emplace_back(std::make_unique<QTimer>());
      timer->setInterval(0);
      QObject::connect(timer.get(), &QTimer::timeout, [this] { clickNext(); });
      timer->start();
    }
  }

  // Called before click number i (from 0), for what must happen mid-burst.
  std::function<void(int)> beforeClick = [](int) {};

  bool done() const { return clicked_ == count_; }
  int clicked() const { return clicked_; }

private:
  void clickNext() {
    if (clicked_ == count_) {
      for (auto& timer : fingers_) timer->stop();
      return;
    }
    const int number = clicked_++;
    beforeClick(number);
    const QPointF p = where_(number);
    QMouseEvent press(QEvent::MouseButtonPress, p, target_->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, target_->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target_, &press);
    QApplication::sendEvent(target_, &release);
  }

  QWidget* target_;
  int count_;
  std::function<QPoint(int)> where_;
  int clicked_ = 0;
  std::vector<std::unique_ptr<QTimer>> fingers_;
};

class CloseTest : public WindowTest {
protected:
  // A press and release at (x, y) of the paint box, delivered at the next message processing.
  void queueClick(int x, int y) const {
    QWidget* canvas = ui->canvas;
    const QPointF where(x, y);
    const QPointF global = canvas->mapToGlobal(where);
    QCoreApplication::postEvent(canvas, new QMouseEvent(QEvent::MouseButtonPress, where, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(canvas, new QMouseEvent(QEvent::MouseButtonRelease, where, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
  }

  // Asks to close the window the way its close box does, at the next message
  // processing; from then on the frames are counted.
  void queueClose(FrameCounter& counter, int& framesSoFar) {
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
          framesSoFar = counter.frames;
          window->close();
        },
        Qt::QueuedConnection);
  }
};

// An auto-clicker's burst: each click arriving while a disk turns nests a step
// in the running one; past the nesting bound they wait their turn.
TEST_F(CloseTest, TwentyThousandClicksTurnEachDiskExactlyAsOftenAsClicked) {
  constexpr int kClicks = 20000;
  // Spread unevenly over the columns, up and down, so a lost or doubled click
  // shows in the position of its column.
  const auto column = [](int i) { return (i * 7) % zw::kDisks; };
  const auto top = [](int i) { return i % 3 != 0; };
  AutoClicker clicker(ui->canvas, kClicks, [&](int i) {
    return QPoint(layout::columnMiddle(column(i)), top(i) ? layout::kTop : layout::kBottom);
  });
  while (!clicker.done()) QApplication::processEvents();

  std::array<int, zw::kDisks> clicks{};
  for (int i = 0; i < kClicks; ++i) clicks[static_cast<std::size_t>(column(i))] += top(i) ? 1 : -1;
  for (int k = 0; k < zw::kDisks; ++k) {
    const int expected = ((clicks[static_cast<std::size_t>(k)] % 26) + 26) % 26;
    EXPECT_EQ(state.positions[static_cast<std::size_t>(k)], expected) << "column " << k;
  }
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
  EXPECT_TRUE(window->close());
}

TEST_F(CloseTest, CloseEndsTheRunAfterItsFrame) {
  spinText("10");
  ui->secretMessage->setText("EARLIER");
  FrameCounter counter(ui->canvas);
  int framesSoFar = -1;
  queueClose(counter, framesSoFar);
  click(ui->encode);

  ASSERT_GE(framesSoFar, 1);
  // The step's frame at rest and the run's closing frame.
  EXPECT_LE(counter.frames - framesSoFar, 2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(state.positions[0], 1);  // the first step took its letter, then the run stopped
  EXPECT_EQ(ui->secretMessage->text(), "EARLIER");
  EXPECT_EQ(ui->encode->text(), "Nachricht kodieren");
  EXPECT_TRUE(state.ready);
}

TEST_F(CloseTest, CloseEndsAStepAtAMillionfoldSpeed) {
  spinText("1000000");  // still being typed: the field keeps it, a click reads it
  FrameCounter counter(ui->canvas);
  int framesSoFar = -1;
  queueClose(counter, framesSoFar);
  click(ui->canvas, {layout::columnMiddle(3), layout::kBottom});

  ASSERT_GE(framesSoFar, 1);
  EXPECT_LE(counter.frames - framesSoFar, 1);  // the frame at rest
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(state.positions[3], 25);
  EXPECT_EQ(state.turnOffsets[3], 0.0);
}

TEST_F(CloseTest, CloseEndsNestedStepsAndDropsWaitingClicks) {
  spinText("10");
  // Four clicks nest in the first, the close request comes in the fourth, and
  // then a hundred more clicks that are never to turn anything.
  for (int k = 1; k <= 4; ++k) queueClick(layout::columnMiddle(k), layout::kTop);
  FrameCounter counter(ui->canvas);
  int framesSoFar = -1;
  queueClose(counter, framesSoFar);
  for (int i = 0; i < 100; ++i) queueClick(layout::columnMiddle(20), layout::kTop);
  click(ui->canvas, {layout::columnMiddle(0), layout::kTop});

  ASSERT_GE(framesSoFar, 1);
  EXPECT_LE(counter.frames - framesSoFar, 5);  // one frame at rest for each of the five steps
  EXPECT_FALSE(window->isVisible());
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(state.positions[static_cast<std::size_t>(k)], 1) << k;
  EXPECT_EQ(state.positions[20], 0);
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

// The shift code breaks while clicks are nested and waiting: every one of them
// fails at its next frame, and one box says so, not one for each; afterwards
// the window answers as usual.
TEST_F(CloseTest, ABrokenCodeInABurstGivesOneBox) {
  AutoClicker clicker(ui->canvas, 300,
                      [](int i) { return QPoint(layout::columnMiddle(i % zw::kDisks), layout::kTop); });
  // Broken before the last click, while all the others nest or wait: later
  // clicks would start afresh once the burst has failed, and tell it anew.
  clicker.beforeClick = [&](int i) {
    if (i == 299) ui->shiftCode->setText("x");
  };
  const auto boxes = boxesDuring([&] {
    while (!clicker.done()) QApplication::processEvents();
  });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QString::fromUtf16(u"'\u2068x\u2069' is not a valid integer value."));
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});  // no disk is left half-turned

  ui->shiftCode->setText("3");
  const auto before = state.positions[2];
  EXPECT_TRUE(boxesDuring([&] { click(ui->canvas, {layout::columnMiddle(2), layout::kTop}); }).empty());
  EXPECT_EQ(state.positions[2], (before + 1) % 26);
  // A new click with a broken code is a new chain and tells the user again.
  ui->shiftCode->setText("x");
  EXPECT_EQ(boxesDuring([&] { click(ui->canvas, {layout::columnMiddle(20), layout::kBottom}); }).size(), 1u);
}

TEST_F(CloseTest, CloseWithAnOpenErrorBoxClosesTheBoxFirst) {
  ui->shiftCode->setText("x");
  bool boxWasOpen = false;
  QTimer closeTimer;
  closeTimer.setInterval(5);
  QObject::connect(&closeTimer, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == nullptr) return;
    boxWasOpen = true;
    closeTimer.stop();
    window->close();
  });
  closeTimer.start();
  click(ui->apply);
  EXPECT_TRUE(boxWasOpen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window->isVisible());
}

// Stop during a run at speed 10, behind a hundred disk clicks that nest up to
// the bound and wait in line beyond it: it is taken at once, the nested clicks
// take their letters (a frame at rest each), the run's step finishes (up to
// twelve frames) and the run ends. Waiting its turn it took hundreds of
// frames. The clicks all happen after all, in their order.
TEST_F(CloseTest, StopActsAtOnceBehindAHundredWaitingClicks) {
  spinText("10");
  ui->secretMessage->setText("EARLIER");
  constexpr int kClicks = 100;
  AutoClicker clicker(ui->canvas, kClicks, [](int) { return QPoint(layout::columnMiddle(20), layout::kTop); });
  FrameCounter counter(ui->canvas);
  int stoppedAt = -1;
  int endedBy = -1;  // the first frame after the run's end
  QTimer stop;
  stop.setInterval(0);
  QObject::connect(&stop, &QTimer::timeout, [&] {
    if (!clicker.done() || stoppedAt >= 0) return;
    stoppedAt = counter.frames;
    click(ui->encode);
  });
  counter.onFrame = [&] {
    if (stoppedAt >= 0 && endedBy < 0 && ui->encode->text() == "Nachricht kodieren") endedBy = counter.frames;
  };
  stop.start();
  click(ui->encode);  // the clicks nest in the run, and those in line run before this returns

  ASSERT_GE(stoppedAt, 0);
  ASSERT_GE(endedBy, 0);
  EXPECT_LE(endedBy - stoppedAt, zw::HandlerQueue::kMaxDepth + 12 + 2);
  EXPECT_EQ(state.positions[0], 1);  // Stop came during the first step
  EXPECT_EQ(ui->secretMessage->text(), "EARLIER");
  EXPECT_TRUE(state.ready);
  EXPECT_TRUE(clicker.done());
  EXPECT_EQ(state.positions[20], kClicks % 26);  // every click, none twice
  EXPECT_EQ(state.turnOffsets, decltype(state.turnOffsets){});
}

}  // namespace
