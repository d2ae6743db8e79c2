#include <QMouseEvent>

#include "tests/app/fenster.h"

namespace {

using DrehenTest = FensterTest;

// Queues a press and release over the middle of `w`, delivered at the next message processing.
void klickEinreihen(QWidget* w) {
  const QPointF mitte = w->rect().center();
  const QPointF global = w->mapToGlobal(mitte);
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonRelease, mitte, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(DrehenTest, KodierenUndDekodierenMathematik) {
  klick(ui->kodieren);
  EXPECT_EQ(ui->geheimtext->text(), "QELMVAJAZB");
  EXPECT_EQ(ui->kodieren->text(), "Nachricht kodieren");
  EXPECT_EQ(ui->verschiebungskode->text(), "3");
  klick(ui->dekodieren);
  EXPECT_EQ(ui->klartext->text(), "MATHEMATIK");
  EXPECT_EQ(ui->verschiebungskode->text(), "-3");
  EXPECT_TRUE(zustand.bereit);
}

TEST_F(DrehenTest, AbbruchklickVorDemLaufBeendetIhnNachDemErstenSchritt) {
  spinText("10");
  klickEinreihen(ui->kodieren);
  klick(ui->kodieren);
  EXPECT_EQ(zustand.stellung[0], 1);  // one step, then the run ended
  for (std::size_t k = 1; k < 25; ++k) EXPECT_EQ(zustand.stellung[k], 0);
  EXPECT_EQ(ui->geheimtext->text().toStdString(), zustand.ausgang.substr(0, 10));
  EXPECT_EQ(ui->kodieren->text(), "Nachricht kodieren");
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(zustand.drehwinkel[0], 0.0);
}

TEST_F(DrehenTest, WalzeVorwaertsWaehrendDesLaufsBrichtAbOhneZuDrehen) {
  spinText("5");
  klickEinreihen(ui->walzeVorwaerts);
  klick(ui->kodieren);
  EXPECT_EQ(zustand.stellung[0], 1);
  for (std::size_t k = 1; k < 25; ++k) EXPECT_EQ(zustand.stellung[k], 0);
  EXPECT_EQ(ui->kodieren->text(), "Nachricht kodieren");
}

TEST_F(DrehenTest, ZeigerIstUeberDenScheibenEineHand) {
  struct Fall {
    int x;
    Qt::CursorShape form;
  };
  const Fall faelle[] = {{10, Qt::ArrowCursor},
                         {layout::kRand, Qt::ArrowCursor},
                         {layout::kRand + 1, Qt::PointingHandCursor},
                         {layout::kRechts - 1, Qt::PointingHandCursor},
                         {layout::kRechts, Qt::ArrowCursor}};
  for (const auto& f : faelle) {
    QTest::mouseMove(ui->malflaeche, {f.x, layout::kAchse});
    QApplication::processEvents();
    EXPECT_EQ(ui->malflaeche->cursor().shape(), f.form) << "x = " << f.x;
  }
}

TEST_F(DrehenTest, KlickObenDrehtAufwaertsUntenAbwaerts) {
  klick(ui->malflaeche, {layout::spalteMitte(0), layout::kAchse});
  EXPECT_EQ(zustand.stellung[0], 1);
  EXPECT_EQ(zustand.eingang[0], 'B');
  klick(ui->malflaeche, {layout::spalteMitte(0), layout::kAchse + 1});
  klick(ui->malflaeche, {layout::spalteMitte(0), layout::kAchse + 1});
  EXPECT_EQ(zustand.stellung[0], 25);
  klick(ui->malflaeche, {layout::kRechts - 1, 5}, Qt::RightButton);
  EXPECT_EQ(zustand.stellung[24], 1);
  klick(ui->malflaeche, {layout::kRand, layout::kOben});  // over no disk
  EXPECT_EQ(zustand.stellung[0], 25);
}

TEST_F(DrehenTest, VertauschenUndUebernehmen) {
  klick(ui->vertauschen);
  EXPECT_EQ(ui->reihenfolge->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS");
  EXPECT_EQ(zustand.eingang, std::string(25, 'A'));  // positions stay
  klick(ui->uebernehmen);
  EXPECT_EQ(ui->reihenfolge->text(), "YLKGCTNIMHPXEZOQVFBDJRWUS");
  klick(ui->vertauschen);
  EXPECT_EQ(ui->reihenfolge->text(), "LBSZVGCMIOPYTRWFDXEJHNUKQ");  // builds on the field and the generator
  ui->reihenfolge->setText("BCDEFGHIJKLMNOPQRSTUVWXYA");
  klick(ui->uebernehmen);
  EXPECT_EQ(ui->reihenfolge->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(DrehenTest, FehlerMittenImLaufHinterlaesstKeinHaengendesFenster) {
  spinText("2");
  QTimer stoerung;
  stoerung.setSingleShot(true);
  QObject::connect(&stoerung, &QTimer::timeout, [&] { ui->verschiebungskode->setText("x"); });
  stoerung.start(0);
  const auto boxen = mitBoxen([&] { klick(ui->kodieren); });
  EXPECT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(zustand.bereit);
  EXPECT_EQ(ui->kodieren->text(), "Nachricht kodieren");
  for (double winkel : zustand.drehwinkel) EXPECT_EQ(winkel, 0.0);
  EXPECT_EQ(zustand.stellung[0], 0);  // the failing step did not turn its disk
}

// The window's own frames are the view's committed pictures, start to end of a run.
TEST_F(DrehenTest, BilderGleichenDenFestgehaltenenBildern) {
  const QString ordner = QStringLiteral(ZW_QUELLE "/tests/view/goldbilder/");
  EXPECT_EQ(bild(), QImage(ordner + "start.png").convertToFormat(QImage::Format_RGB32));
  klick(ui->kodieren);
  ASSERT_EQ(ui->geheimtext->text(), "QELMVAJAZB");
  EXPECT_EQ(bild(), QImage(ordner + "mathematik_kodiert.png").convertToFormat(QImage::Format_RGB32));
}

}  // namespace
