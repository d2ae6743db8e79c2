// What the cylinder tells a screen reader through Qt's accessibility
// interface: the chosen disk with its letters in the reading and exit rows,
// Eingang and Ausgang, and a run going and ending. The AT-SPI side is read on
// Xvfb by tests/e2e/accessibility_test.py.
#include <QAccessible>

#include "tests/app/window_fixture.h"

namespace {

class AccessibilityTest : public WindowTest {
protected:
  QAccessibleInterface* canvas() const { return QAccessible::queryAccessibleInterface(ui->canvas); }
  QString name() const { return canvas()->text(QAccessible::Name); }
  QString description() const { return canvas()->text(QAccessible::Description); }
};

TEST_F(AccessibilityTest, TheChosenDiskAndTheRowsAreTold) {
  ASSERT_NE(canvas(), nullptr);
  EXPECT_EQ(canvas()->role(), QAccessible::Graphic);
  EXPECT_TRUE(canvas()->state().focusable);
  EXPECT_EQ(name(), "Walze");
  EXPECT_EQ(description(),
            "Scheibe 1 von 25 gewählt, Scheibe B: Lesezeile A, Ausgangszeile E. "
            "Eingang AAAAAAAAAAAAAAAAAAAAAAAAA, Ausgang EEOCQOJPSLMFJWVNYMJRKSWPN");

  ui->shiftCode->setFocus();
  QTest::keyClick(ui->shiftCode, Qt::Key_F6);
  QTest::keyClick(ui->canvas, Qt::Key_Right);
  QTest::keyClick(ui->canvas, Qt::Key_Right);
  QTest::keyClick(ui->canvas, Qt::Key_Up);  // disk D, ADKOM...: D in the reading row, M three on
  EXPECT_EQ(description(),
            "Scheibe 3 von 25 gewählt, Scheibe D: Lesezeile D, Ausgangszeile M. "
            "Eingang AADAAAAAAAAAAAAAAAAAAAAAA, Ausgang EEMCQOJPSLMFJWVNYMJRKSWPN");

  ui->diskOrder->setText("ZYXWVUTSRQPONMLKJIHGFEDCB");
  click(ui->apply);
  EXPECT_TRUE(description().startsWith("Scheibe 3 von 25 gewählt, Scheibe X: ")) << description().toStdString();
}

TEST_F(AccessibilityTest, ARunIsToldAsGoingAndAsEnded) {
  spinText("1");
  ui->plainMessage->setText("M");
  QString nameDuring;
  bool busyDuring = false;
  QTimer peek;
  peek.setSingleShot(true);
  peek.setInterval(0);
  QObject::connect(&peek, &QTimer::timeout, [&] {
    nameDuring = name();
    busyDuring = canvas()->state().busy;
  });
  peek.start();
  click(ui->encode);
  EXPECT_EQ(nameDuring, "Walze, ein Lauf läuft");
  EXPECT_TRUE(busyDuring);
  EXPECT_EQ(name(), "Walze");
  EXPECT_FALSE(canvas()->state().busy);
}

}  // namespace
