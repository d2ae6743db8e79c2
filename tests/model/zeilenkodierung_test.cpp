#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/alphabete.h"
#include "model/buchstaben.h"
#include "model/konstanten.h"
#include "model/walze.h"
#include "model/zeilenkodierung.h"

namespace zw {
namespace {

constexpr const char* kSchluessel = "YNXWSZJGFQRDVMTOHUPLEKICB";  // the key of the published example

// --- Capitals as the window's fields make them --------------------------------------

struct Grossfall {
  const char* name;
  const char* text;
  const char* gross;
};

void PrintTo(const Grossfall& f, std::ostream* os) { *os << f.name; }

class Grossschreiben : public testing::TestWithParam<Grossfall> {};

TEST_P(Grossschreiben, EinZeichenFuerEins) { EXPECT_EQ(grossschreiben(GetParam().text), GetParam().gross); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, Grossschreiben,
    testing::Values(Grossfall{"Ascii", "Mathe matik 2!", "MATHE MATIK 2!"},
                    Grossfall{"UmlauteBleibenUndFallenSpaeterWeg", "\xC3\xA4\xC3\x9F", "\xC3\xA4\xC3\x9F"},  // äß
                    Grossfall{"PunktlosesI", "\xC4\xB1k", "IK"},                                             // ık
                    Grossfall{"LangesS",
                              "\xC5\xBF"
                              "o",
                              "SO"},                                           // ſo
                    Grossfall{"IMitPunktBleibt", "\xC4\xB0", "\xC4\xB0"},      // İ
                    Grossfall{"AnderesZeichenMitC5", "\xC5\x81", "\xC5\x81"},  // Ł
                    Grossfall{"VorbyteAmEnde", "a\xC4", "A\xC4"}, Grossfall{"ZweiVorbytes", "\xC4\xC4\xB1", "\xC4I"},
                    Grossfall{"KeinUtf8", "\xB1\xBF\xFF", "\xB1\xBF\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Lines of the cylinder --------------------------------------------------------
// Expected lines worked out letter by letter from the alphabet table, and the
// first ones checked on the window.

struct Zeilenfall {
  const char* name;
  const char* reihenfolge;
  std::int32_t kode;
  Betrieb betrieb;
  const char* text;
  const char* zeilen;
};

void PrintTo(const Zeilenfall& f, std::ostream* os) { *os << f.name; }

class Langtext : public testing::TestWithParam<Zeilenfall> {};

TEST_P(Langtext, WieDieWalzeZeileFuerZeile) {
  const Zeilenfall& f = GetParam();
  EXPECT_EQ(textKodieren(f.reihenfolge, f.kode, f.betrieb, f.text), f.zeilen);
}

constexpr const char* kSechzig =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";

INSTANTIATE_TEST_SUITE_P(
    Faelle, Langtext,
    testing::Values(
        Zeilenfall{"Beispiel", kSchluessel, 10, Betrieb::kodieren, "SENDLAWYERSGUNSANDMONEYXX",
                   "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Zeilenfall{"AttackAtDawn", kStandardReihenfolge.data(), 2, Betrieb::kodieren, "ATTACKATDAWN", "CMWDSMXXKEIL\n"},
        Zeilenfall{"Mathematik", kStandardReihenfolge.data(), 3, Betrieb::kodieren, "MATHEMATIK", "QELMVAJAZB\n"},
        Zeilenfall{"MathematikZurueck", kStandardReihenfolge.data(), 3, Betrieb::dekodieren, "QELMVAJAZB",
                   "MATHEMATIK\n"},
        Zeilenfall{"SechzigBuchstaben", kSchluessel, 10, Betrieb::kodieren, kSechzig,
                   "NMMQEUINNOGSCBSMJWRDCSXOH\nXKEPAWVEEWQVJGQPGHLMKCXCH\nBTLJALBWNU\n"},
        Zeilenfall{"SechzigDekodiert", kSchluessel, 10, Betrieb::dekodieren, kSechzig,
                   "ATJULLHBPQNFPIZPKKPKHWONL\nWSOAECGCACVOLYLQCFBNVDOJL\nOOCPEMJKPW\n"},
        Zeilenfall{"GenauFuenfzigDannNichts", kStandardReihenfolge.data(), 0, Betrieb::kodieren,
                   "ABCDEFGHIJKLMNOPQRSTUVWXYABCDEFGHIJKLMNOPQRSTUVWXY",
                   "ABCDEFGHIJKLMNOPQRSTUVWXY\nABCDEFGHIJKLMNOPQRSTUVWXY\n"},
        Zeilenfall{"Gemengsel", kStandardReihenfolge.data(), 3, Betrieb::kodieren,
                   "m\xC3\xA4"
                   "a-the\tMA.t\xC4\xB1k 2\xC3\x9F\n",
                   "QELMVAJAZB\n"},  // mäa-the MA.tık 2ß
        Zeilenfall{"NullUndSechsundzwanzigLassenStehen", kStandardReihenfolge.data(), 26, Betrieb::kodieren,
                   "mathematik", "MATHEMATIK\n"},
        Zeilenfall{"NegativBeimKodierenWirdPositiv", kStandardReihenfolge.data(), -3, Betrieb::kodieren, "MATHEMATIK",
                   "QELMVAJAZB\n"},
        Zeilenfall{"NeunundzwanzigWieDrei", kStandardReihenfolge.data(), 29, Betrieb::kodieren, "MATHEMATIK",
                   "QELMVAJAZB\n"},
        Zeilenfall{"JenseitsVon26BeimDekodieren", kStandardReihenfolge.data(), 27, Betrieb::dekodieren, "MATHEMATIK",
                   "YBRJWVWGOA\n"},
        Zeilenfall{"KleinsterKode", kStandardReihenfolge.data(), INT32_MIN, Betrieb::kodieren, "MATHEMATIK",
                   "TDWKZTXXTL\n"},
        Zeilenfall{"GroessterKode", kStandardReihenfolge.data(), INT32_MAX, Betrieb::kodieren, "MATHEMATIK",
                   "VWYFSFQUKI\n"},
        Zeilenfall{"GleicheScheiben", "BBBBBBBBBBBBBBBBBBBBBBBBB", 1, Betrieb::kodieren, "aaaa", "BBBB\n"},
        Zeilenfall{"OhneBuchstabenKeineZeile", kStandardReihenfolge.data(), 3, Betrieb::kodieren, "123 \xC3\xA4 !", ""},
        Zeilenfall{"Leer", kStandardReihenfolge.data(), 3, Betrieb::kodieren, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Langtext, UnbrauchbareReihenfolgeWirdNichtStillGeflickt) {
  for (const char* reihenfolge : {"", "BCD", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BCDEFGHIJKLMNOPQRSTUVWXYZB"}) {
    EXPECT_THROW(Textkodierer(reihenfolge, 3, Betrieb::kodieren), std::invalid_argument) << reihenfolge;
  }
}

// Decoding with the code as typed brings back the letters, for any code but
// -2147483648, whose sign neither mode can turn.
TEST(Langtext, HinUndZurueck) {
  const std::string text = "Treffen um Mitternacht an der alten Bruecke, bring die Walze mit und komm allein";
  std::string buchstaben;
  for (const char c : grossschreiben(text))
    if (c >= 'A' && c <= 'Z') buchstaben.push_back(c);
  for (const char* reihenfolge : {kStandardReihenfolge.data(), kSchluessel, "ZZZZZZZZZZZZZBBBBBBBBBBBB"}) {
    for (const std::int32_t kode : {0, 1, 3, 13, 25, 26, 27, -5, 1000, INT32_MAX}) {
      const std::string geheim = textKodieren(reihenfolge, kode, Betrieb::kodieren, text);
      std::string zurueck = textKodieren(reihenfolge, kode, Betrieb::dekodieren, geheim);
      std::erase(zurueck, '\n');
      EXPECT_EQ(zurueck, buchstaben) << reihenfolge << " " << kode;
    }
  }
}

// --- Pieces and the fast paths -------------------------------------------------------
// The coder gathers the letters sixteen bytes at a time where it can and one at
// a time around ı and ſ, and keeps a line open across pieces. Whatever the text
// and however it is cut, it must give what the plain rule gives: each letter
// found in its column's alphabet and read `verschiebung` places on.

std::string nachDerRegel(std::string_view reihenfolge, std::int32_t kode, Betrieb betrieb, std::string_view text) {
  const std::int64_t verschiebung = effektiveVerschiebung(laufkode(kode, betrieb));
  std::string zeilen;
  int spalte = 0;
  for (const char c : grossschreiben(text)) {
    if (c < 'A' || c > 'Z') continue;
    const std::string_view alphabet =
        scheibenAlphabete()[static_cast<std::size_t>(scheibenNummer(reihenfolge[static_cast<std::size_t>(spalte)]))];
    zeilen.push_back(ausgangsBuchstabe(alphabet, static_cast<std::int32_t>(alphabet.find(c)), verschiebung));
    if (++spalte == kScheiben) {
      zeilen.push_back('\n');
      spalte = 0;
    }
  }
  if (spalte > 0) zeilen.push_back('\n');
  return zeilen;
}

// Text from letters of both cases, blanks, punctuation, umlauts, ı, ſ, their
// lone lead bytes and bytes that are no UTF-8, in runs long and short.
std::string zufallstext(std::mt19937& zufall, std::size_t laenge) {
  static const std::vector<std::string> teile = {"a",        "Z",        "q",        "M",        " ",    ".,;\n",
                                                 "\xC3\xA4", "\xC3\x9F", "\xC4\xB1", "\xC5\xBF", "\xC4", "\xC5",
                                                 "\xB1",     "\xBF",     "\xFF",     "@[`{",     "0123"};
  std::uniform_int_distribution<std::size_t> welches(0, teile.size() - 1), lauf(1, 40);
  std::string text;
  while (text.size() < laenge) {
    const std::string& teil = teile[welches(zufall)];
    // Long runs of plain letters, so that whole blocks of sixteen are taken at once.
    const std::size_t wieOft = teil.size() == 1 && std::isalpha(static_cast<unsigned char>(teil[0])) ? lauf(zufall) : 1;
    for (std::size_t i = 0; i < wieOft; ++i) text += teil;
  }
  return text;
}

TEST(LangtextStuecke, JedeZerlegungGibtWasDieRegelGibt) {
  std::mt19937 zufall(13);
  for (int runde = 0; runde < 200; ++runde) {
    const std::string text = zufallstext(zufall, std::uniform_int_distribution<std::size_t>(0, 400)(zufall));
    const std::int32_t kode = std::uniform_int_distribution<std::int32_t>(-60, 60)(zufall);
    const Betrieb betrieb = runde % 2 == 0 ? Betrieb::kodieren : Betrieb::dekodieren;
    const std::string erwartet = nachDerRegel(kSchluessel, kode, betrieb, text);
    ASSERT_EQ(textKodieren(kSchluessel, kode, betrieb, text), erwartet) << "text of " << text.size() << " bytes";

    Textkodierer kodierer(kSchluessel, kode, betrieb);
    std::string zeilen;
    for (std::size_t ab = 0; ab < text.size();) {
      const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 40)(zufall);
      kodierer.weiter(std::string_view(text).substr(ab, n), zeilen);
      ab += n;
    }
    kodierer.ende(zeilen);
    ASSERT_EQ(zeilen, erwartet) << "in pieces, text of " << text.size() << " bytes";
  }
}

TEST(LangtextStuecke, PunktlosesIUeberDieStueckgrenze) {
  // ı is C4 B1: cut between the two bytes, at every place of a block of sixteen.
  for (std::size_t vorne = 0; vorne < 40; ++vorne) {
    const std::string text = std::string(vorne, 'a') + "\xC4\xB1" + std::string(30, 'b');
    Textkodierer kodierer(kStandardReihenfolge, 0, Betrieb::kodieren);
    std::string zeilen;
    kodierer.weiter(std::string_view(text).substr(0, vorne + 1), zeilen);
    kodierer.weiter(std::string_view(text).substr(vorne + 1), zeilen);
    kodierer.ende(zeilen);
    EXPECT_EQ(zeilen, nachDerRegel(kStandardReihenfolge, 0, Betrieb::kodieren, text)) << vorne;
    EXPECT_NE(zeilen.find('I'), std::string::npos) << vorne;
  }
}

TEST(LangtextStuecke, EndeSchliesstDieZeileUndBeginntNeu) {
  Textkodierer kodierer(kStandardReihenfolge, 0, Betrieb::kodieren);
  std::string zeilen;
  kodierer.weiter("abc\xC4", zeilen);
  kodierer.ende(zeilen);
  kodierer.ende(zeilen);  // nothing open: no empty line
  kodierer.weiter(
      "\xB1"
      "de",
      zeilen);  // the lead byte was forgotten with the end
  kodierer.ende(zeilen);
  EXPECT_EQ(zeilen, "ABC\nDE\n");
}

}  // namespace
}  // namespace zw
