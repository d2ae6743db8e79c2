// The coder of long messages against the window: every line it makes is what a
// run of the window shows for that line, typed into the window's fields.
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "model/buchstaben.h"
#include "model/ganzzahl.h"
#include "model/zeilenkodierung.h"
#include "tests/app/fenster.h"

namespace {

constexpr const char* kSchluessel = "YNXWSZJGFQRDVMTOHUPLEKICB";

class LangtextTest : public FensterTest {
protected:
  void SetUp() override {
    FensterTest::SetUp();
    spinText("0");  // runs without animation
  }

  // Replaces the field's text as typed on a keyboard, so that the field's own
  // upper-casing acts on it.
  static void ersetzen(QLineEdit* feld, const QString& text) {
    leeren(feld);
    tippen(feld, text);
  }

  // One run of the window on at most 25 characters; what its output field shows.
  std::string imFenster(const char* reihenfolge, const char* kode, zw::Betrieb betrieb, const std::string& zeile) {
    const bool kodieren = betrieb == zw::Betrieb::kodieren;
    ersetzen(ui->reihenfolge, reihenfolge);
    ersetzen(ui->verschiebungskode, kode);
    ersetzen(kodieren ? ui->klartext : ui->geheimtext, QString::fromStdString(zeile));
    klick(kodieren ? ui->kodieren : ui->dekodieren);
    return (kodieren ? ui->geheimtext : ui->klartext)->text().toStdString();
  }
};

// The letters A..Z of a text, cut into lines of 25 as the device is worked.
std::vector<std::string> zeilenDerBuchstaben(const std::string& text) {
  std::string buchstaben;
  for (const char c : zw::grossschreiben(text))
    if (c >= 'A' && c <= 'Z') buchstaben.push_back(c);
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < buchstaben.size(); i += zw::kScheiben)
    zeilen.push_back(buchstaben.substr(i, zw::kScheiben));
  return zeilen;
}

struct Langfall {
  const char* name;
  const char* reihenfolge;
  const char* kode;  // as typed into the shift-code field
  zw::Betrieb betrieb;
};

void PrintTo(const Langfall& f, std::ostream* os) { *os << f.name; }

class LangtextZeilen : public LangtextTest, public testing::WithParamInterface<Langfall> {};

// Sixty letters, three runs of the window one after the other, as by hand.
TEST_P(LangtextZeilen, JedeZeileWieImFenster) {
  const Langfall& f = GetParam();
  const std::string text =
      "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";
  const std::vector<std::string> zeilen = zeilenDerBuchstaben(text);
  ASSERT_EQ(zeilen.size(), 3u);
  std::string fenster;
  for (const std::string& zeile : zeilen) fenster += imFenster(f.reihenfolge, f.kode, f.betrieb, zeile) + "\n";
  EXPECT_EQ(zw::textKodieren(f.reihenfolge, zw::ganzzahl(f.kode), f.betrieb, text), fenster);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LangtextZeilen,
    testing::Values(Langfall{"Beispielschluessel", kSchluessel, "10", zw::Betrieb::kodieren},
                    Langfall{"Dekodieren", kSchluessel, "10", zw::Betrieb::dekodieren},
                    Langfall{"NegativKodiert", "BCDEFGHIJKLMNOPQRSTUVWXYZ", "-3", zw::Betrieb::kodieren},
                    Langfall{"HexUeber26", "ZZZZZZZZZZZZZBBBBBBBBBBBB", "$1D", zw::Betrieb::dekodieren},
                    Langfall{"KleinsterKode", kSchluessel, "-2147483648", zw::Betrieb::kodieren}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window's fields and its run make of characters other than A..Z.
TEST_F(LangtextTest, AndereZeichenWieImFenster) {
  for (const char* zeile : {"m\xC3\xA4"
                            "a-the MA.t\xC4\xB1k 2\xC3\x9F",  // mäa-the MA.tık 2ß
                            "\xC5\xBFtra\xC3\x9F"
                            "e \xC4\xB1st \xC5\x82\xC3\xB3"
                            "d\xC5\xBA",  // ſtraße ıst łódź
                            "\xC3\x84rger \xC3\xBC"
                            "ber \xC3\x96l, \xC3\xA9t\xC3\xA9!",              // Ärger über Öl, été!
                            "\xC4\xB0stanbul \xEF\xAC\x80 K\xE2\x84\xAA"}) {  // İstanbul ﬀ KK
    SCOPED_TRACE(zeile);
    const std::string fenster = imFenster(kSchluessel, "10", zw::Betrieb::kodieren, zeile);
    EXPECT_EQ(zw::textKodieren(kSchluessel, 10, zw::Betrieb::kodieren, zeile), fenster.empty() ? "" : fenster + "\n");
  }
}

}  // namespace
