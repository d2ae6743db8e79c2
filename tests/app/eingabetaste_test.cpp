// Return and keypad Enter press the focused push button as Space does.
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include "tests/app/fenster.h"

namespace {

using EingabetasteTest = FensterTest;

TEST_F(EingabetasteTest, ReturnUndEnterDrueckenJedenKnopf) {
  struct Taste {
    const char* name;
    Qt::Key taste;
    Qt::KeyboardModifiers mit;
  };
  const Taste tasten[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                          {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                          {"Leertaste", Qt::Key_Space, Qt::NoModifier}};
  for (QPushButton* knopf : {ui().Button1, ui().Button2, ui().Button3, ui().Button4, ui().Button5, ui().Button6}) {
    for (const Taste& t : tasten) {
      SCOPED_TRACE(knopf->text().toStdString() + ", " + t.name);
      QSignalSpy geklickt(knopf, &QPushButton::clicked);
      knopf->setFocus();
      QTest::keyClick(knopf, t.taste, t.mit);
      EXPECT_EQ(geklickt.count(), 1);
    }
  }
}

TEST_F(EingabetasteTest, ReturnDrehtDieWalzeWieEinKlick) {
  ui().Button4->setFocus();
  QTest::keyClick(ui().Button4, Qt::Key_Return);
  for (const int stellung : fenster->zustand().stellung) EXPECT_EQ(stellung, 1);
}

TEST_F(EingabetasteTest, GehaltenesReturnDruecktEinmal) {
  QSignalSpy geklickt(ui().Button4, &QPushButton::clicked);
  ui().Button4->setFocus();
  QTest::keyPress(ui().Button4, Qt::Key_Return);
  EXPECT_TRUE(ui().Button4->isDown());
  for (int i = 0; i < 3; ++i) {
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(ui().Button4, &wiederholt);
  }
  EXPECT_EQ(geklickt.count(), 0);
  QTest::keyRelease(ui().Button4, Qt::Key_Return);
  EXPECT_EQ(geklickt.count(), 1);
}

TEST_F(EingabetasteTest, ReturnInEinemFeldDruecktKeinenKnopf) {
  std::vector<std::unique_ptr<QSignalSpy>> spione;
  for (QPushButton* knopf : fenster->findChildren<QPushButton*>()) {
    spione.push_back(std::make_unique<QSignalSpy>(knopf, &QPushButton::clicked));
  }
  for (QWidget* feld :
       {static_cast<QWidget*>(ui().Edit1), static_cast<QWidget*>(ui().Edit2), static_cast<QWidget*>(ui().SpinEdit1)}) {
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Return);
  }
  for (const auto& spion : spione) EXPECT_EQ(spion->count(), 0);
}

}  // namespace
