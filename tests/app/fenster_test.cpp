#include <QFrame>
#include <QLabel>

#include "tests/app/fenster.h"

namespace {

TEST_F(FensterTest, FesteGroesseOhneMinimierenUndMaximieren) {
  EXPECT_EQ(fenster->size(), QSize(layout::kFensterBreite, layout::kFensterHoehe));
  EXPECT_EQ(fenster->minimumSize(), fenster->maximumSize());
  EXPECT_EQ(ui->malflaeche->geometry(), QRect(0, 0, layout::kMalBreite, layout::kMalHoehe));
  EXPECT_EQ(kind<QFrame>(*fenster, "steuerleiste")->geometry(), QRect(0, 552, 990, 119));
  const Qt::WindowFlags flags = fenster->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(fenster->windowTitle(), "Zidiriraz-Walze");
}

TEST_F(FensterTest, StartwerteDerFelder) {
  EXPECT_EQ(ui->reihenfolge->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(ui->verschiebungskode->text(), "3");
  EXPECT_EQ(ui->klartext->text(), "MATHEMATIK");
  EXPECT_EQ(ui->geheimtext->text(), "");
  EXPECT_EQ(ui->tempo->text(), "0");
  EXPECT_EQ(ui->tempo->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), ui->verschiebungskode);
}

TEST_F(FensterTest, KnoepfeUndBeschriftungen) {
  struct Erwartet {
    QWidget* w;
    QRect ort;  // within steuerleiste
    QString text;
  };
  const Erwartet knoepfe[] = {
      {ui->vertauschen, {168, 48, 116, 25}, "Vertauschen"},
      {ui->kodieren, {824, 18, 153, 25}, "Nachricht kodieren"},
      {ui->dekodieren, {824, 74, 153, 25}, "Nachricht dekodieren"},
      {ui->walzeVorwaerts, {168, 78, 116, 25}, "Walze vorwärts"},
      {ui->walzeRueckwaerts, {292, 78, 116, 25}, "Walze rückwärts"},
      {ui->uebernehmen, {292, 48, 116, 25}, "Übernehmen"},
  };
  for (const auto& k : knoepfe) {
    EXPECT_EQ(k.w->geometry(), k.ort) << k.text.toStdString();
    EXPECT_EQ(qobject_cast<QPushButton*>(k.w)->text(), k.text);
  }
  const Erwartet labels[] = {
      {kind<QLabel>(*fenster, "reihenfolgeText"), {24, 24, 132, 14}, "Scheibenreihenfolge "},
      {kind<QLabel>(*fenster, "verschiebungskodeText"), {440, 52, 122, 14}, "Verschiebungskode"},
      {kind<QLabel>(*fenster, "klartextText"), {456, 24, 109, 14}, "Originalnachricht "},
      {kind<QLabel>(*fenster, "geheimtextText"), {456, 80, 104, 14}, "Geheimnachricht"},
      {kind<QLabel>(*fenster, "tempoText"), {640, 52, 102, 14}, "Geschwindigkeit"},
      {kind<QLabel>(*fenster, "scheibenText"), {80, 54, 73, 14}, "Scheiben ..."},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.w->geometry(), l.ort) << l.text.toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(l.w)->text(), l.text);
  }
  EXPECT_EQ(ui->reihenfolge->geometry(), QRect(168, 20, 241, 22));
  EXPECT_EQ(ui->verschiebungskode->geometry(), QRect(576, 48, 49, 22));
  EXPECT_EQ(ui->klartext->geometry(), QRect(576, 20, 225, 22));
  EXPECT_EQ(ui->geheimtext->geometry(), QRect(576, 76, 225, 22));
  EXPECT_EQ(ui->tempo->geometry(), QRect(752, 48, 49, 23));
}

TEST_F(FensterTest, SchriftUndFarbeDesStreifens) {
  EXPECT_EQ(fenster->font().pixelSize(), 12);
  EXPECT_EQ(ui->klartext->font().pixelSize(), 12);
  EXPECT_EQ(kind<QFrame>(*fenster, "steuerleiste")->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_TRUE(kind<QFrame>(*fenster, "steuerleiste")->autoFillBackground());
}

TEST(Symbol, SternInAllenGroessen) {
  const QIcon symbol = zidirirazSymbol();
  ASSERT_FALSE(symbol.isNull());
  EXPECT_TRUE(symbol.availableSizes().contains(QSize(64, 64)));
  EXPECT_TRUE(symbol.availableSizes().contains(QSize(16, 16)));
  const QImage bild = symbol.pixmap(64, 64).toImage();
  EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);  // transparent ground
  const QRgb mitte = bild.pixel(32, 32);
  EXPECT_GT(qRed(mitte), qBlue(mitte));  // orange-brown, not grey
}

TEST_F(FensterTest, TabReihenfolgeLaesstDieScheibenreihenfolgeAus) {
  const std::vector<QWidget*> vorwaerts = {ui->vertauschen, ui->klartext,         ui->kodieren,         ui->geheimtext,
                                           ui->dekodieren,  ui->walzeVorwaerts,   ui->walzeRueckwaerts, ui->uebernehmen,
                                           ui->tempo,       ui->verschiebungskode};
  ASSERT_EQ(QApplication::focusWidget(), ui->verschiebungskode);
  for (QWidget* ziel : vorwaerts) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ziel) << ziel->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), ui->tempo);
  // Only a click reaches the disk order field.
  klick(ui->reihenfolge);
  EXPECT_EQ(QApplication::focusWidget(), ui->reihenfolge);
}

TEST_F(FensterTest, DieMalflaecheNimmtKeinenFokus) {
  klick(ui->malflaeche, {10, 10});
  EXPECT_EQ(QApplication::focusWidget(), ui->verschiebungskode);
}

TEST_F(FensterTest, F1TutNichts) {
  const auto vorher = QApplication::topLevelWidgets().size();
  QTest::keyClick(ui->verschiebungskode, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), vorher);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), ui->verschiebungskode);
}

TEST_F(FensterTest, ErsterFrameFuelltDieLesezeilen) {
  EXPECT_EQ(zustand.eingang, std::string(25, 'A'));
  EXPECT_EQ(zustand.ausgang, "EEOCQOJPSLMFJWVNYMJRKSWPN");
  EXPECT_EQ(bild().size(), QSize(layout::kMalBreite, layout::kMalHoehe));
}

TEST_F(FensterTest, ZugaenglicheNamenUndBeschreibung) {
  EXPECT_EQ(ui->reihenfolge->accessibleName(), "Scheibenreihenfolge");
  EXPECT_EQ(ui->verschiebungskode->accessibleName(), "Verschiebungskode");
  EXPECT_EQ(ui->klartext->accessibleName(), "Originalnachricht");
  EXPECT_EQ(ui->geheimtext->accessibleName(), "Geheimnachricht");
  EXPECT_EQ(ui->tempo->accessibleName(), "Geschwindigkeit");
  EXPECT_TRUE(ui->malflaeche->accessibleDescription().contains("EEOCQOJPSLMFJWVNYMJRKSWPN"));
  klick(ui->walzeVorwaerts);
  EXPECT_TRUE(ui->malflaeche->accessibleDescription().contains("BCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

}  // namespace
