#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "tests/app/fenster.h"

namespace {

using FelderTest = FensterTest;

TEST_F(FelderTest, GrossfelderSchreibenGrossUndHaltenDenCursor) {
  for (QLineEdit* feld : {ui->klartext, ui->reihenfolge, ui->geheimtext}) {
    SCOPED_TRACE(feld->objectName().toStdString());
    leeren(feld);
    tippen(feld, QString::fromUtf8("abc ä1ß-z"));
    EXPECT_EQ(feld->text(), QString::fromUtf8("ABC Ä1ß-Z"));
    QTest::keyClick(feld, Qt::Key_Left);
    QTest::keyClick(feld, Qt::Key_Left);
    tippen(feld, "q");
    EXPECT_EQ(feld->text(), QString::fromUtf8("ABC Ä1ßQ-Z"));
    EXPECT_EQ(feld->cursorPosition(), 8);
  }
}

TEST_F(FelderTest, GrossfelderNehmenHoechstensFuenfundzwanzigZeichen) {
  for (QLineEdit* feld : {ui->klartext, ui->reihenfolge, ui->geheimtext}) {
    SCOPED_TRACE(feld->objectName().toStdString());
    leeren(feld);
    tippen(feld, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(feld->text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    leeren(feld);
    QGuiApplication::clipboard()->setText(QString(30, 'k'));
    QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld->text(), QString(25, 'K'));
  }
}

TEST_F(FelderTest, VerschiebungskodeBehaeltKleinbuchstabenUndLaenge) {
  leeren(ui->verschiebungskode);
  const QString lang = QString("abc") + QString(40, '7');
  tippen(ui->verschiebungskode, lang);
  EXPECT_EQ(ui->verschiebungskode->text(), lang);
  // Nor does a paste lose anything past a line edit's usual 32767 characters.
  const QString riesig(100000, QLatin1Char('7'));
  QGuiApplication::clipboard()->setText(riesig);
  QTest::keyClick(ui->verschiebungskode, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui->verschiebungskode->text().size(), lang.size() + riesig.size());
}

struct Drehfall {
  const char* name;
  const char* getippt;
  int liestImFeld;      // while the field keeps the focus
  const char* nachher;  // text after the focus left
  int liestNachher;
};

class DrehfeldTest : public FelderTest, public testing::WithParamInterface<Drehfall> {};

TEST_P(DrehfeldTest, LiestWieGetipptUndKlemmtBeimVerlassen) {
  const Drehfall fall = GetParam();
  Drehfeld* feld = ui->tempo;
  feld->setFocus();
  feld->selectAll();
  QTest::keyClick(feld, Qt::Key_Delete);
  QTest::keyClicks(feld, fall.getippt);
  EXPECT_EQ(feld->text(), fall.getippt);
  EXPECT_EQ(feld->value(), fall.liestImFeld);
  EXPECT_EQ(fenster->geschwindigkeit(), fall.liestImFeld);

  klick(ui->malflaeche, {10, layout::kUnten});  // over no disk: takes no focus and turns nothing
  EXPECT_EQ(feld->text(), fall.getippt);

  QTest::keyClick(feld, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui->verschiebungskode);
  EXPECT_EQ(feld->text(), fall.nachher);
  EXPECT_EQ(feld->value(), fall.liestNachher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DrehfeldTest,
                         testing::Values(Drehfall{"UeberDemBereich", "15", 15, "10", 10},
                                         Drehfall{"UnterDemBereich", "-3", -3, "0", 0},
                                         Drehfall{"ImBereich", "7", 7, "7", 7},
                                         Drehfall{"KeineZahl", "abc", 0, "abc", 0}, Drehfall{"Hex", "$A", 10, "$A", 10},
                                         Drehfall{"ZuGrossFuerZweiunddreissigBit", "99999999999", 0, "99999999999", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FelderTest, DrehfeldKlemmtAuchBeimKlickAufEinenKnopf) {
  Drehfeld* feld = ui->tempo;
  feld->setFocus();
  feld->selectAll();
  QTest::keyClicks(feld, "15");
  klick(ui->uebernehmen);
  EXPECT_EQ(feld->text(), "10");
}

TEST_F(FelderTest, PfeileSchreitenInnerhalbNullBisZehn) {
  Drehfeld* feld = ui->tempo;
  feld->setFocus();
  QTest::keyClick(feld, Qt::Key_Down);
  EXPECT_EQ(feld->text(), "0");
  for (int i = 0; i < 12; ++i) QTest::keyClick(feld, Qt::Key_Up);
  EXPECT_EQ(feld->text(), "10");
  QTest::keyClick(feld, Qt::Key_Down);
  EXPECT_EQ(feld->text(), "9");
}

}  // namespace
