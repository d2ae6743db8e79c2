#include <QFrame>
#include <QLabel>

#include "app/startup.h"
#include "generated/icon_sizes.h"
#include "tests/app/window_fixture.h"

namespace {

TEST_F(WindowTest, FixedSizeWithoutMinimiseAndMaximise) {
  EXPECT_EQ(window->size(), QSize(layout::kWindowWidth, layout::kWindowHeight));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(ui->canvas->geometry(), QRect(0, 0, layout::kCanvasWidth, layout::kCanvasHeight));
  EXPECT_EQ(child<QFrame>(*window, "controlBar")->geometry(), QRect(0, 552, 990, 119));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window->windowTitle(), "Zidiriraz-Walze");
}

TEST_F(WindowTest, InitialValuesOfTheFields) {
  EXPECT_EQ(ui->diskOrder->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(ui->shiftCode->text(), "3");
  EXPECT_EQ(ui->plainMessage->text(), "MATHEMATIK");
  EXPECT_EQ(ui->secretMessage->text(), "");
  EXPECT_EQ(ui->speed->text(), "0");
  EXPECT_EQ(ui->speed->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), ui->shiftCode);
}

TEST_F(WindowTest, ButtonsAndCaptions) {
  struct Expected {
    QWidget* w;
    QRect geometry;  // within controlBar
    QString text;
  };
  const Expected buttons[] = {
      {ui->shuffle, {168, 48, 116, 25}, "Vertauschen"},
      {ui->encode, {824, 18, 153, 25}, "Nachricht kodieren"},
      {ui->decode, {824, 74, 153, 25}, "Nachricht dekodieren"},
      {ui->cylinderForward, {168, 78, 116, 25}, "Walze vorwärts"},
      {ui->cylinderBackward, {292, 78, 116, 25}, "Walze rückwärts"},
      {ui->apply, {292, 48, 116, 25}, "Übernehmen"},
  };
  for (const auto& k : buttons) {
    EXPECT_EQ(k.w->geometry(), k.geometry) << k.text.toStdString();
    EXPECT_EQ(qobject_cast<QPushButton*>(k.w)->text(), k.text);
  }
  const Expected labels[] = {
      {child<QLabel>(*window, "diskOrderLabel"), {24, 24, 132, 14}, "Scheibenreihenfolge "},
      {child<QLabel>(*window, "shiftCodeLabel"), {440, 52, 122, 14}, "Verschiebungskode"},
      {child<QLabel>(*window, "plainMessageLabel"), {456, 24, 109, 14}, "Originalnachricht "},
      {child<QLabel>(*window, "secretMessageLabel"), {456, 80, 104, 14}, "Geheimnachricht"},
      {child<QLabel>(*window, "speedLabel"), {640, 52, 102, 14}, "Geschwindigkeit"},
      {child<QLabel>(*window, "disksLabel"), {80, 54, 73, 14}, "Scheiben ..."},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.w->geometry(), l.geometry) << l.text.toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(l.w)->text(), l.text);
  }
  EXPECT_EQ(ui->diskOrder->geometry(), QRect(168, 20, 241, 22));
  EXPECT_EQ(ui->shiftCode->geometry(), QRect(576, 48, 49, 22));
  EXPECT_EQ(ui->plainMessage->geometry(), QRect(576, 20, 225, 22));
  EXPECT_EQ(ui->secretMessage->geometry(), QRect(576, 76, 225, 22));
  EXPECT_EQ(ui->speed->geometry(), QRect(752, 48, 49, 23));
}

TEST_F(WindowTest, FontAndColourOfTheControlStrip) {
  EXPECT_EQ(window->font().pixelSize(), 12);
  EXPECT_EQ(ui->plainMessage->font().pixelSize(), 12);
  EXPECT_EQ(child<QFrame>(*window, "controlBar")->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_TRUE(child<QFrame>(*window, "controlBar")->autoFillBackground());
}

TEST(Icon, StarInEveryWindowSize) {
  const QIcon icon = applicationIcon();
  ASSERT_FALSE(icon.isNull());
  // Every shipped size a window shows, and none that only a launcher takes
  // (those come from the installed icon theme).
  QList<QSize> expected;
  for (const int side : zw::kIconSizes) {
    if (side <= kLargestWindowIcon) expected.append(QSize(side, side));
  }
  EXPECT_TRUE(expected.contains(QSize(kLargestWindowIcon, kLargestWindowIcon)));
  EXPECT_EQ(icon.availableSizes(), expected);
  const QImage frame = icon.pixmap(64, 64).toImage();
  EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);  // transparent ground
  const QRgb middle = frame.pixel(32, 32);
  EXPECT_GT(qRed(middle), qBlue(middle));  // orange-brown, not grey
}

TEST_F(WindowTest, TabOrderSkipsTheDiskOrder) {
  const std::vector<QWidget*> forward = {ui->shuffle, ui->plainMessage,    ui->encode,           ui->secretMessage,
                                         ui->decode,  ui->cylinderForward, ui->cylinderBackward, ui->apply,
                                         ui->speed,   ui->shiftCode};
  ASSERT_EQ(QApplication::focusWidget(), ui->shiftCode);
  for (QWidget* target : forward) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), ui->speed);
  // Only a click reaches the disk order field.
  click(ui->diskOrder);
  EXPECT_EQ(QApplication::focusWidget(), ui->diskOrder);
}

TEST_F(WindowTest, TheCanvasTakesNoFocus) {
  click(ui->canvas, {10, 10});
  EXPECT_EQ(QApplication::focusWidget(), ui->shiftCode);
}

TEST_F(WindowTest, F1DoesNothing) {
  const auto before = QApplication::topLevelWidgets().size();
  QTest::keyClick(ui->shiftCode, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), ui->shiftCode);
}

TEST_F(WindowTest, TheFirstFrameFillsTheReadingRows) {
  EXPECT_EQ(state.entryRow, std::string(25, 'A'));
  EXPECT_EQ(state.exitRow, "EEOCQOJPSLMFJWVNYMJRKSWPN");
  EXPECT_EQ(frame().size(), QSize(layout::kCanvasWidth, layout::kCanvasHeight));
}

TEST_F(WindowTest, AccessibleNamesAndDescription) {
  EXPECT_EQ(ui->diskOrder->accessibleName(), "Scheibenreihenfolge");
  EXPECT_EQ(ui->shiftCode->accessibleName(), "Verschiebungskode");
  EXPECT_EQ(ui->plainMessage->accessibleName(), "Originalnachricht");
  EXPECT_EQ(ui->secretMessage->accessibleName(), "Geheimnachricht");
  EXPECT_EQ(ui->speed->accessibleName(), "Geschwindigkeit");
  EXPECT_TRUE(ui->canvas->accessibleDescription().contains("EEOCQOJPSLMFJWVNYMJRKSWPN"));
  click(ui->cylinderForward);
  EXPECT_TRUE(ui->canvas->accessibleDescription().contains("BCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

}  // namespace
