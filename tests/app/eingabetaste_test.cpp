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
  for (QPushButton* knopf :
       {ui->vertauschen, ui->kodieren, ui->dekodieren, ui->walzeVorwaerts, ui->walzeRueckwaerts, ui->uebernehmen}) {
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
  ui->walzeVorwaerts->setFocus();
  QTest::keyClick(ui->walzeVorwaerts, Qt::Key_Return);
  for (const int stellung : zustand.stellung) EXPECT_EQ(stellung, 1);
}

TEST_F(EingabetasteTest, GehaltenesReturnDruecktEinmal) {
  QSignalSpy geklickt(ui->walzeVorwaerts, &QPushButton::clicked);
  ui->walzeVorwaerts->setFocus();
  QTest::keyPress(ui->walzeVorwaerts, Qt::Key_Return);
  EXPECT_TRUE(ui->walzeVorwaerts->isDown());
  for (int i = 0; i < 3; ++i) {
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(ui->walzeVorwaerts, &wiederholt);
  }
  EXPECT_EQ(geklickt.count(), 0);
  QTest::keyRelease(ui->walzeVorwaerts, Qt::Key_Return);
  EXPECT_EQ(geklickt.count(), 1);
}

TEST_F(EingabetasteTest, ReturnInEinemFeldDruecktKeinenKnopf) {
  std::vector<std::unique_ptr<QSignalSpy>> spione;
  for (QPushButton* knopf : fenster->findChildren<QPushButton*>()) {
    spione.push_back(std::make_unique<QSignalSpy>(knopf, &QPushButton::clicked));
  }
  for (QWidget* feld : {static_cast<QWidget*>(ui->verschiebungskode), static_cast<QWidget*>(ui->klartext),
                        static_cast<QWidget*>(ui->tempo)}) {
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Return);
  }
  for (const auto& spion : spione) EXPECT_EQ(spion->count(), 0);
}

}  // namespace
