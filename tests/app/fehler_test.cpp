#include <QCloseEvent>

#include "app/fehlerbox.h"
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
  for (const auto& f : faelle) {
    const Fehlerbox box(QStringLiteral("Titel"), QString::fromUtf8(f.meldung), std::nullopt, nullptr);
    EXPECT_EQ(box.text(), f.text) << f.meldung;
  }
}

using FehlerTest = FensterTest;

TEST_F(FehlerTest, UngueltigerKodeZeigtEineBoxUndLaesstBildUndZeilen) {
  const QImage vorher = bild().copy();
  const auto eingang = zustand.eingang;
  const auto ausgang = zustand.ausgang;
  ui->verschiebungskode->setText("x");
  ui->reihenfolge->setText("ABC");
  const auto boxen = mitBoxen([&] { klick(ui->walzeVorwaerts); });  // "Walze vorwärts" draws a frame

  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].titel, "Zidiriraz-Walze");
  EXPECT_EQ(boxen[0].text, QString::fromUtf16(u"'\u2068x\u2069' is not a valid integer value."));
  EXPECT_EQ(boxen[0].symbol, QMessageBox::Critical);
  EXPECT_EQ(boxen[0].knoepfe, QMessageBox::Ok);

  EXPECT_EQ(bild(), vorher);
  EXPECT_EQ(zustand.eingang, eingang);
  EXPECT_EQ(zustand.ausgang, ausgang);
  EXPECT_EQ(ui->reihenfolge->text(), "BCDEFGHIJKLMNOPQRSTUVWXYZ");  // the repair made before the error stands
  EXPECT_TRUE(zustand.bereit);
}

TEST_F(FehlerTest, SystemMalenFaengtDenNutzerNichtInBoxen) {
  ui->verschiebungskode->setText("  3 ");
  // A paint the system asks for reports the bad code once; the repaints that
  // closing the box causes stay quiet.
  const auto boxen = mitBoxen([&] {
    for (int i = 0; i < 5; ++i) {
      ui->malflaeche->update();
      QTest::qWait(10);
    }
  });
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text, QString::fromUtf16(u"'\u2068  3 \u2069' is not a valid integer value."));

  // A different bad text is reported again; a good one draws.
  ui->verschiebungskode->setText("");
  EXPECT_EQ(mitBoxen([&] { ui->malflaeche->repaint(); }).size(), 1u);
  ui->verschiebungskode->setText("-3");
  EXPECT_TRUE(mitBoxen([&] { ui->malflaeche->repaint(); }).empty());
  EXPECT_EQ(zustand.ausgang, "PWVXVMQTWWBEPSJFLWDFTOGRT");
}

TEST_F(FehlerTest, KnopfMeldetAuchDenSchonGemeldetenText) {
  ui->verschiebungskode->setText("x");
  EXPECT_EQ(mitBoxen([&] { klick(ui->uebernehmen); }).size(), 1u);
  EXPECT_EQ(mitBoxen([&] { klick(ui->uebernehmen); }).size(), 1u);
}

// Whatever stands in the shift code, the box shows it literally, isolated from
// the sentence around it, with control characters visible, and fits on the
// screen; Ctrl+C copies the message with the text as typed.
struct Boxfall {
  const char* name;
  QString getippt;
  QString gezeigt;  // between the isolating marks; empty: shortened, checked by its ends
};

const Boxfall kBoxfaelle[] = {
    {"Fettschrift", QStringLiteral("<b>7"), QStringLiteral("<b>7")},
    {"Bild", QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<img src=/dev/zero>")},
    {"Verweis", QStringLiteral("<a href='file:///etc/passwd'>3</a>"),
     QStringLiteral("<a href='file:///etc/passwd'>3</a>")},
    {"RechtsNachLinks", QString::fromUtf16(u"12\u202E34"), QString::fromUtf16(u"12\u202E34")},
    {"Nul", QString::fromUtf16(u"3\u00004", 3), QString::fromUtf16(u"3\u24004")},
    {"TabUndZeilenumbrueche", QString::fromUtf16(u"1\t2\n3\r4\u20285"),
     QString::fromUtf16(u"1\u24092\u240A3\u240D4\u24245")},
    {"DreissigTabellen", QStringLiteral("<table><tr><td>").repeated(30) + QStringLiteral("7"), {}},
    {"HunderttausendZeichen", QString(100000, QLatin1Char('7')), {}},
};

class Fehlerboxen : public FensterTest, public testing::WithParamInterface<Boxfall> {};

TEST_P(Fehlerboxen, ZeigenDenTextWoertlichUndPassenAufDenSchirm) {
  const Boxfall& fall = GetParam();
  ui->verschiebungskode->setText(fall.getippt);
  const auto boxen = mitBoxen([&] { klick(ui->uebernehmen); });
  ASSERT_EQ(boxen.size(), 1u);
  const Box& box = boxen[0];

  EXPECT_EQ(box.format, Qt::PlainText);
  const QString vorn = QString::fromUtf16(u"'\u2068");
  const QString hinten = QString::fromUtf16(u"\u2069' is not a valid integer value.");
  if (!fall.gezeigt.isEmpty()) {
    EXPECT_EQ(box.text, vorn + fall.gezeigt + hinten);
  } else {
    // Shortened in its middle: both ends stay, one ellipsis between.
    ASSERT_TRUE(box.text.startsWith(vorn + fall.getippt.left(10))) << box.text.left(40).toStdString();
    ASSERT_TRUE(box.text.endsWith(fall.getippt.right(10) + hinten)) << box.text.right(60).toStdString();
    EXPECT_EQ(box.text.count(QChar(u'\u2026')), 1);
    EXPECT_LT(box.text.size(), fall.getippt.size());
  }
  EXPECT_TRUE(box.frei.contains(box.rahmen)) << "box at " << box.rahmen.x() << "," << box.rahmen.y() << " size "
                                             << box.rahmen.width() << "x" << box.rahmen.height();
  // Compared, not printed: a failure would print 100 000 characters.
  EXPECT_TRUE(box.kopie == "'" + fall.getippt + "' is not a valid integer value.") << box.kopie.size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Fehlerboxen, testing::ValuesIn(kBoxfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
