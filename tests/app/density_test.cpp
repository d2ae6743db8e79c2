// The window on screens of other densities: the frame follows the screen the
// window stands on, is drawn one to one on its device pixels, and the rules
// (hit tests, pointer, rows) keep the logical pixels.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "model/alphabets.h"
#include "tests/app/window_fixture.h"
#include "tests/frame_labels.h"
#include "view/frame.h"

namespace {

const QString kGoldenFrames = QStringLiteral(ZW_SOURCE_DIR "/tests/view/golden_frames/");

// Empty when both pictures are alike pixel for pixel; else where they first differ.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) {
    return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return "first difference at " + std::to_string(x) + "," + std::to_string(y);
  return {};
}

class DensityTest : public WindowTest {
protected:
  // Moves the window onto the named screen, as a user dragging it there, and
  // lets the paints that follow happen.
  void moveToScreen(const QString& name) {
    QScreen* target = nullptr;
    for (QScreen* s : QGuiApplication::screens())
      if (s->name() == name) target = s;
    ASSERT_NE(target, nullptr) << name.toStdString();
    window->move(target->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->screen() == target; })) << name.toStdString();
    for (int i = 0; i < 5; ++i) QTest::qWait(2);
    ASSERT_EQ(ui->canvas->devicePixelRatioF(), target->devicePixelRatio());
  }

  // The start state as the view composes it at ratio r with tiles drawn at r.
  static QImage startFrame(qreal r) {
    const QImage texture(QStringLiteral(":/texture.bmp"));
    zw::Tiles tiles;
    tiles.build(layout::kColumnWidth, r);
    zw::State state;
    zw::FrameCache cache;
    QImage frame;
    zw::prepareForDensity(frame, tiles, {layout::kCanvasWidth, layout::kCanvasHeight}, r);
    zw::compose(frame, {zw::diskAlphabets(), zw::kDefaultDiskOrder, 3, tiles, texture, zw::test::kGermanLabels}, state,
                cache);
    return frame;
  }
};

TEST_F(DensityTest, ADensityChangeRecomposesTheFrame) {
  struct Stop {
    const char* screen;
    qreal r;
    QSize pixel;
  };
  const Stop trip[] = {
      {"einfach", 1.0, {990, 552}},
      {"doppelt", 2.0, {1980, 1104}},
      {"anderthalb", 1.5, {1485, 828}},
      {"einfach", 1.0, {990, 552}},
  };
  const QImage gold = QImage(kGoldenFrames + "start.png").convertToFormat(QImage::Format_RGB32);
  for (const Stop& h : trip) {
    SCOPED_TRACE(h.screen);
    moveToScreen(h.screen);
    const QImage shown = frame();
    EXPECT_EQ(shown.devicePixelRatio(), h.r);
    ASSERT_EQ(shown.size(), h.pixel);
    EXPECT_EQ(difference(shown, h.r == 1.0 ? gold : startFrame(h.r)), "")
        << "the frame is the view's at this ratio, tiles included, drawn one to one, not stretched";
  }
}

TEST_F(DensityTest, ClicksPointerAndReadingRowsStayInLogicalPixels) {
  moveToScreen("anderthalb");
  click(ui->canvas, {layout::columnMiddle(0), layout::kAxle});  // the upper half turns up
  EXPECT_EQ(state.positions[0], 1);
  click(ui->canvas, {layout::kRight - 1, layout::kAxle + 1});  // the lower half down, in the last column
  EXPECT_EQ(state.positions[24], 25);
  click(ui->canvas, {layout::kMargin, layout::kTop});  // the left edge line lies over no disk
  EXPECT_EQ(state.positions[0], 1);
  for (const auto& [x, shape] :
       {std::pair{layout::kMargin, Qt::ArrowCursor}, std::pair{layout::kMargin + 1, Qt::PointingHandCursor},
        std::pair{layout::kRight - 1, Qt::PointingHandCursor}, std::pair{layout::kRight, Qt::ArrowCursor}}) {
    QTest::mouseMove(ui->canvas, {x, layout::kAxle});
    QApplication::processEvents();
    EXPECT_EQ(ui->canvas->cursor().shape(), shape) << "x = " << x;
  }
}

TEST_F(DensityTest, EncodingAtDoubleDensity) {
  moveToScreen("doppelt");
  click(ui->encode);
  EXPECT_EQ(ui->secretMessage->text(), "QELMVAJAZB");
  EXPECT_EQ(state.entryRow.substr(0, 10), "MATHEMATIK");
  EXPECT_EQ(frame().devicePixelRatio(), 2.0);
}

}  // namespace
