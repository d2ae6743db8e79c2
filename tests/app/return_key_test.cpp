// Return and keypad Enter press the focused push button as Space does.
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include "tests/app/window_fixture.h"

namespace {

using ReturnKeyTest = WindowTest;

TEST_F(ReturnKeyTest, ReturnAndEnterPressEveryButton) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                      {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                      {"Leertaste", Qt::Key_Space, Qt::NoModifier}};
  for (QPushButton* button :
       {ui->shuffle, ui->encode, ui->decode, ui->cylinderForward, ui->cylinderBackward, ui->apply}) {
    for (const Key& t : keys) {
      SCOPED_TRACE(button->text().toStdString() + ", " + t.name);
      QSignalSpy clicked(button, &QPushButton::clicked);
      button->setFocus();
      QTest::keyClick(button, t.key, t.modifiers);
      EXPECT_EQ(clicked.count(), 1);
    }
  }
}

TEST_F(ReturnKeyTest, ReturnTurnsTheCylinderLikeAClick) {
  ui->cylinderForward->setFocus();
  QTest::keyClick(ui->cylinderForward, Qt::Key_Return);
  for (const int position : state.positions) EXPECT_EQ(position, 1);
}

TEST_F(ReturnKeyTest, AHeldReturnPressesOnce) {
  QSignalSpy clicked(ui->cylinderForward, &QPushButton::clicked);
  ui->cylinderForward->setFocus();
  QTest::keyPress(ui->cylinderForward, Qt::Key_Return);
  EXPECT_TRUE(ui->cylinderForward->isDown());
  for (int i = 0; i < 3; ++i) {
    QKeyEvent autoRepeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(ui->cylinderForward, &autoRepeat);
  }
  EXPECT_EQ(clicked.count(), 0);
  QTest::keyRelease(ui->cylinderForward, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ReturnKeyTest, ReturnInAFieldPressesNoButton) {
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
  }
  for (QWidget* field : {static_cast<QWidget*>(ui->shiftCode), static_cast<QWidget*>(ui->plainMessage),
                         static_cast<QWidget*>(ui->speed)}) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
  }
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
}

}  // namespace
