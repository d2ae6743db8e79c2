#include <QCloseEvent>

#include "tests/app/fenster.h"

namespace {

TEST(Fehlertext, PunktNurNachZeichenHinterDemPunkt) {
  struct Fall {
    const char* meldung;
    const char* text;
  };
  const Fall faelle[] = {
      {"'x' is not a valid integer value", "'x' is not a valid integer value."},
      {"", ""},
      {"ends in a stop.", "ends in a stop."},
      {"ends in a dash-", "ends in a dash-"},     // '-' (45) comes before '.'
      {"ends in a slash/", "ends in a slash/."},  // '/' (47) comes after '.'
      {"ends in a quote'", "ends in a quote'"},
  };
  for (const auto& f : faelle) EXPECT_EQ(TFzidiriraz::fehlertext(f.meldung), f.text) << f.meldung;
}

using FehlerTest = FensterTest;

TEST_F(FehlerTest, UngueltigerKodeZeigtEineBoxUndLaesstBildUndZeilen) {
  const QImage vorher = fenster->bild().copy();
  const auto eingang = fenster->zustand().eingang;
  const auto ausgang = fenster->zustand().ausgang;
  ui().Edit1->setText("x");
  ui().Edit3->setText("ABC");
  const auto boxen = mitBoxen([&] { klick(ui().Button4); });  // "Walze vorwärts" draws a frame

  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].titel, "Zidiriraz-Walze");
  EXPECT_EQ(boxen[0].text, "'x' is not a valid integer value.");
  EXPECT_EQ(boxen[0].symbol, QMessageBox::Critical);
  EXPECT_EQ(boxen[0].knoepfe, QMessageBox::Ok);

  EXPECT_EQ(fenster->bild(), vorher);
  EXPECT_EQ(fenster->zustand().eingang, eingang);
  EXPECT_EQ(fenster->zustand().ausgang, ausgang);
  EXPECT_EQ(ui().Edit3->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");  // the repair made before the error stands
  EXPECT_TRUE(fenster->zustand().bereit);
}

TEST_F(FehlerTest, SystemMalenFaengtDenNutzerNichtInBoxen) {
  ui().Edit1->setText("  3 ");
  // A paint the system asks for reports the bad code once; the repaints that
  // closing the box causes stay quiet.
  const auto boxen = mitBoxen([&] {
    for (int i = 0; i < 5; ++i) {
      ui().Paintbox1->update();
      QTest::qWait(10);
    }
  });
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text, "'  3 ' is not a valid integer value.");

  // A different bad text is reported again; a good one draws.
  ui().Edit1->setText("");
  EXPECT_EQ(mitBoxen([&] { ui().Paintbox1->repaint(); }).size(), 1u);
  ui().Edit1->setText("-3");
  EXPECT_TRUE(mitBoxen([&] { ui().Paintbox1->repaint(); }).empty());
  EXPECT_EQ(fenster->zustand().ausgang, "PWVXVMQTWWBEPSJFLWDFTOGRT");
}

TEST_F(FehlerTest, KnopfMeldetAuchDenSchonGemeldetenText) {
  ui().Edit1->setText("x");
  EXPECT_EQ(mitBoxen([&] { klick(ui().Button6); }).size(), 1u);
  EXPECT_EQ(mitBoxen([&] { klick(ui().Button6); }).size(), 1u);
}

TEST_F(FehlerTest, SchliessenWartetAufDenAeusserstenHandler) {
  spinText("3");
  bool geschlossenWaehrendLauf = false;
  int schritte = 0;
  // Ask to close in the middle of the run, from inside its message processing.
  QTimer bitte;
  bitte.setSingleShot(true);
  QObject::connect(&bitte, &QTimer::timeout, [&] {
    fenster->close();
    geschlossenWaehrendLauf = !fenster->isVisible();
  });
  bitte.start(0);
  klick(ui().Button2);
  schritte = 0;
  for (int k = 0; k < 10; ++k) schritte += fenster->zustand().stellung[static_cast<std::size_t>(k)];
  EXPECT_FALSE(geschlossenWaehrendLauf);
  EXPECT_EQ(ui().Edit4->text(), "QELMVAJAZB");  // the run went on to its end
  EXPECT_GT(schritte, 0);
  EXPECT_FALSE(fenster->isVisible());  // and then the window closed
}

}  // namespace
