#include <QListWidget>

#include "model/alphabete.h"
#include "tests/app/fenster.h"

namespace {

TEST_F(FensterTest, FesteGroesseOhneMinimierenUndMaximieren) {
  EXPECT_EQ(fenster->size(), QSize(990, 671));
  EXPECT_EQ(fenster->minimumSize(), fenster->maximumSize());
  EXPECT_EQ(ui().Paintbox1->geometry(), QRect(0, 0, 990, 552));
  EXPECT_EQ(ui().Panel3->geometry(), QRect(0, 552, 990, 119));
  const Qt::WindowFlags flags = fenster->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(fenster->windowTitle(), "Zidiriraz-Walze");
}

TEST_F(FensterTest, StartwerteDerFelder) {
  EXPECT_EQ(ui().Edit3->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(ui().Edit1->text(), "3");
  EXPECT_EQ(ui().Edit2->text(), "MATHEMATIK");
  EXPECT_EQ(ui().Edit4->text(), "");
  EXPECT_EQ(ui().SpinEdit1->text(), "0");
  EXPECT_EQ(ui().SpinEdit1->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), ui().Edit1);
}

TEST_F(FensterTest, KnoepfeUndBeschriftungen) {
  struct Erwartet {
    QWidget* w;
    QRect ort;  // within Panel3
    QString text;
  };
  const Erwartet knoepfe[] = {
      {ui().Button1, {168, 48, 116, 25}, "Vertauschen"},
      {ui().Button2, {824, 18, 153, 25}, "Nachricht kodieren"},
      {ui().Button3, {824, 74, 153, 25}, "Nachricht dekodieren"},
      {ui().Button4, {168, 78, 116, 25}, "Walze vorwärts"},
      {ui().Button5, {292, 78, 116, 25}, "Walze rückwärts"},
      {ui().Button6, {292, 48, 116, 25}, "Übernehmen"},
  };
  for (const auto& k : knoepfe) {
    EXPECT_EQ(k.w->geometry(), k.ort) << k.text.toStdString();
    EXPECT_EQ(qobject_cast<QPushButton*>(k.w)->text(), k.text);
  }
  const Erwartet labels[] = {
      {ui().Label2, {24, 24, 132, 14}, "Scheibenreihenfolge "}, {ui().Label3, {440, 52, 122, 14}, "Verschiebungskode"},
      {ui().Label4, {456, 24, 109, 14}, "Originalnachricht "},  {ui().Label5, {456, 80, 104, 14}, "Geheimnachricht"},
      {ui().Label1, {640, 52, 102, 14}, "Geschwindigkeit"},     {ui().Label6, {80, 54, 73, 14}, "Scheiben ..."},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.w->geometry(), l.ort) << l.text.toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(l.w)->text(), l.text);
  }
  EXPECT_EQ(ui().Edit3->geometry(), QRect(168, 20, 241, 22));
  EXPECT_EQ(ui().Edit1->geometry(), QRect(576, 48, 49, 22));
  EXPECT_EQ(ui().Edit2->geometry(), QRect(576, 20, 225, 22));
  EXPECT_EQ(ui().Edit4->geometry(), QRect(576, 76, 225, 22));
  EXPECT_EQ(ui().SpinEdit1->geometry(), QRect(752, 48, 49, 23));
}

TEST_F(FensterTest, SchriftUndFarbeDesStreifens) {
  EXPECT_EQ(fenster->font().pixelSize(), 12);
  EXPECT_EQ(ui().Edit2->font().pixelSize(), 12);
  EXPECT_EQ(ui().Panel3->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_TRUE(ui().Panel3->autoFillBackground());
}

TEST_F(FensterTest, VersteckteListeTraegtDieAlphabeteUndDasBildDieTextur) {
  EXPECT_FALSE(ui().ListBox1->isVisible());
  EXPECT_FALSE(ui().Ihinter->isVisible());
  ASSERT_EQ(ui().ListBox1->count(), zw::kScheiben);
  for (int i = 0; i < zw::kScheiben; ++i) {
    EXPECT_EQ(ui().ListBox1->item(i)->text().toStdString(), zw::scheibenAlphabete()[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(ui().Ihinter->pixmap().size(), QSize(96, 96));
  const QImage textur(QStringLiteral(":/textur.bmp"));
  EXPECT_EQ(textur.format(), QImage::Format_Indexed8);
  EXPECT_EQ(textur.colorCount(), 256);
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
  const std::vector<QWidget*> vorwaerts = {ui().Button1, ui().Edit2,   ui().Button2, ui().Edit4,     ui().Button3,
                                           ui().Button4, ui().Button5, ui().Button6, ui().SpinEdit1, ui().Edit1};
  ASSERT_EQ(QApplication::focusWidget(), ui().Edit1);
  for (QWidget* ziel : vorwaerts) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ziel) << ziel->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), ui().SpinEdit1);
  // Only a click reaches the disk order field.
  klick(ui().Edit3);
  EXPECT_EQ(QApplication::focusWidget(), ui().Edit3);
}

TEST_F(FensterTest, DieMalflaecheNimmtKeinenFokus) {
  klick(ui().Paintbox1, {10, 10});
  EXPECT_EQ(QApplication::focusWidget(), ui().Edit1);
}

TEST_F(FensterTest, F1TutNichts) {
  const auto vorher = QApplication::topLevelWidgets().size();
  QTest::keyClick(ui().Edit1, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), vorher);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), ui().Edit1);
}

TEST_F(FensterTest, ErsterFrameFuelltDieLesezeilen) {
  EXPECT_EQ(fenster->zustand().eingang, std::string(25, 'A'));
  EXPECT_EQ(fenster->zustand().ausgang, "EEOCQOJPSLMFJWVNYMJRKSWPN");
  EXPECT_EQ(fenster->bild().size(), QSize(990, 552));
}

TEST_F(FensterTest, ZugaenglicheNamenUndBeschreibung) {
  EXPECT_EQ(ui().Edit3->accessibleName(), "Scheibenreihenfolge");
  EXPECT_EQ(ui().Edit1->accessibleName(), "Verschiebungskode");
  EXPECT_EQ(ui().Edit2->accessibleName(), "Originalnachricht");
  EXPECT_EQ(ui().Edit4->accessibleName(), "Geheimnachricht");
  EXPECT_EQ(ui().SpinEdit1->accessibleName(), "Geschwindigkeit");
  EXPECT_TRUE(ui().Paintbox1->accessibleDescription().contains("EEOCQOJPSLMFJWVNYMJRKSWPN"));
  klick(ui().Button4);
  EXPECT_TRUE(ui().Paintbox1->accessibleDescription().contains("BCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

}  // namespace
