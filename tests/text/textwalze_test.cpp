// The built zidiriraz-text, run as a program. Expected lines were worked out
// letter by letter from the alphabet table; the 60-letter message was also
// encoded line by line in the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/text/aufruf.h"

namespace {

constexpr const char* kSchluessel = "YNXWSZJGFQRDVMTOHUPLEKICB";
constexpr const char* kSechzig =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";
constexpr const char* kSechzigKodiert = "NMMQEUINNOGSCBSMJWRDCSXOH\nXKEPAWVEEWQVJGQPGHLMKCXCH\nBTLJALBWNU\n";

struct Fall {
  const char* name;
  std::vector<std::string> argumente;
  std::string ein;  // standard input
  std::string aus;  // standard output
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Textwalze : public testing::TestWithParam<Fall> {};

TEST_P(Textwalze, ZeilenAufDerStandardausgabe) {
  const Ergebnis e = aufrufen(GetParam().argumente, GetParam().ein);
  EXPECT_EQ(e.aus, GetParam().aus);
  EXPECT_EQ(e.fehler, "");
  EXPECT_EQ(e.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Textwalze,
    testing::Values(
        // The two published examples; the first message is typed as a sentence.
        Fall{"SendLawyers",
             {"kodieren", "--reihenfolge", kSchluessel, "--kode", "10", "SENDLAWYERSGUNSANDMONEYXX"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Fall{"SendLawyersAlsSatz",
             {"kodieren", "--reihenfolge", kSchluessel, "--kode", "10", "Send lawyers, guns and money"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMI\n"},
        Fall{"AttackAtDawn", {"kodieren", "--kode", "2", "ATTACKATDAWN"}, "", "CMWDSMXXKEIL\n"},
        Fall{"MathematikMitDenVorgaben", {"kodieren", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"WoerterMitBlankVerbunden", {"kodieren", "mathe", "ma", "tik"}, "", "QELMVAJAZB\n"},
        Fall{"SechzigAusArgumenten",
             {"kodieren", "--reihenfolge", kSchluessel, "--kode", "10", kSechzig},
             "",
             kSechzigKodiert},
        Fall{"SechzigVonDerStandardeingabe",
             {"kodieren", "--reihenfolge", kSchluessel, "--kode", "10"},
             std::string(kSechzig) + "\r\n",
             kSechzigKodiert},
        Fall{"SechzigZurueck",
             {"dekodieren", "--reihenfolge", kSchluessel, "--kode", "10"},
             kSechzigKodiert,
             "WERDIEWALZEKENNTLIESTJEDE\nNACHRICHTAUCHEINELNGEREZE\nILEFRZEILE\n"},
        Fall{"Gemengsel",
             {"kodieren",
              "m\xC3\xA4"
              "a-the\tMA.t\xC4\xB1k 2\xC3\x9F!"},
             "",
             "QELMVAJAZB\n"},
        Fall{"OhneBuchstabenKeineZeile", {"kodieren", "123 \xC3\xA4\xC3\xB6\xC3\xBC !"}, "", ""},
        Fall{"LeeresArgumentLiestNichtsVonDerEingabe", {"kodieren", ""}, "MATHEMATIK", ""},
        Fall{"LeereEingabe", {"dekodieren"}, "", ""},
        // Shift codes as the window's field reads them.
        Fall{"HexDollar", {"kodieren", "--kode", "$1D", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"Hex0x", {"kodieren", "--kode=0x1d", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"BlankDavor", {"kodieren", "--kode", "  3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"PlusZeichen", {"kodieren", "--kode", "+3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"NullLaesstStehen", {"kodieren", "--kode", "0", "MATHEMATIK"}, "", "MATHEMATIK\n"},
        Fall{"SechsundzwanzigLaesstStehen", {"kodieren", "--kode", "26", "MATHEMATIK"}, "", "MATHEMATIK\n"},
        // The sign: encoding makes the code positive, decoding negative.
        Fall{"KodierenMitMinusDrei", {"kodieren", "--kode", "-3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"DekodierenMitDrei", {"dekodieren", "--kode", "3", "QELMVAJAZB"}, "", "MATHEMATIK\n"},
        Fall{"DekodierenMitMinusDrei", {"dekodieren", "--kode", "-3", "QELMVAJAZB"}, "", "MATHEMATIK\n"},
        Fall{"DekodierenMitVorgabe", {"dekodieren"}, "qelmvajazb\n", "MATHEMATIK\n"},
        Fall{"JenseitsVon26", {"dekodieren", "--kode", "27", "MATHEMATIK"}, "", "YBRJWVWGOA\n"},
        Fall{"KleinsterKodeBleibt", {"kodieren", "--kode", "-2147483648", "MATHEMATIK"}, "", "TDWKZTXXTL\n"},
        Fall{"KleinsterKodeAlsHex", {"dekodieren", "--kode", "$80000000", "MATHEMATIK"}, "", "TDWKZTXXTL\n"},
        Fall{"GroessterKode", {"kodieren", "--kode", "2147483647", "MATHEMATIK"}, "", "VWYFSFQUKI\n"},
        // The form of the command line.
        Fall{"OptionenNachDemText",
             {"kodieren", "SENDLAWYERSGUNSANDMONEYXX", "--kode=10", "--reihenfolge=" + std::string(kSchluessel)},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Fall{"ReihenfolgeKlein",
             {"kodieren", "--reihenfolge", "ynxwszjgfqrdvmtohuplekicb", "--kode", "10", "SENDLAWYERSGUNSANDMONEYXX"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Fall{"GleicheScheiben",
             {"kodieren", "--reihenfolge", std::string(25, 'B'), "--kode", "1", "aaaa"},
             "",
             "BBBB\n"},
        Fall{"DieLetzteAngabeGilt", {"kodieren", "--kode", "7", "--kode", "3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Fall{"TextMitStrichNachDoppelstrich", {"kodieren", "--", "-mathe", "--matik"}, "", "QELMVAJAZB\n"},
        Fall{"EinzelnerStrichIstText", {"kodieren", "-", "MATHEMATIK"}, "", "QELMVAJAZB\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Errors: exit status 2, nothing on standard output, the message on standard error.

struct Fehlerfall {
  const char* name;
  std::vector<std::string> argumente;
  std::string meldung;  // the first line of standard error
  bool gebrauch;        // the usage text follows
};

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class TextwalzeFehler : public testing::TestWithParam<Fehlerfall> {};

TEST_P(TextwalzeFehler, MeldungUndStatusZwei) {
  const Ergebnis e = aufrufen(GetParam().argumente, "MATHEMATIK");
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.aus, "");
  const std::string zeile = "zidiriraz-text: " + GetParam().meldung + "\n";
  EXPECT_EQ(e.fehler.substr(0, zeile.size()), zeile);
  if (GetParam().gebrauch) {
    EXPECT_EQ(e.fehler.substr(zeile.size(), 22), "Usage: zidiriraz-text ");
  } else {
    EXPECT_EQ(e.fehler, zeile);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, TextwalzeFehler,
    testing::Values(
        Fehlerfall{"ReihenfolgeZuKurz",
                   {"kodieren", "--reihenfolge", "BCD", "x"},
                   "disk order 'BCD': 3 letters, but the cylinder has 25 disks",
                   false},
        Fehlerfall{"ReihenfolgeZuLang",
                   {"kodieren", "--reihenfolge", "BCDEFGHIJKLMNOPQRSTUVWXYZB"},
                   "disk order 'BCDEFGHIJKLMNOPQRSTUVWXYZB': 26 letters, but the cylinder has 25 disks",
                   false},
        Fehlerfall{"ReihenfolgeLeer",
                   {"kodieren", "--reihenfolge="},
                   "disk order '': 0 letters, but the cylinder has 25 disks",
                   false},
        Fehlerfall{"ReihenfolgeMitA",
                   {"kodieren", "--reihenfolge", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                   "disk order 'ABCDEFGHIJKLMNOPQRSTUVWXY': 'A' at place 1 names no disk; the disk letters are B to Z",
                   false},
        Fehlerfall{"ReihenfolgeMitBlank",
                   {"kodieren", "--reihenfolge", "BCDEFGHIJKLM OPQRSTUVWXYZ"},
                   "disk order 'BCDEFGHIJKLM OPQRSTUVWXYZ': ' ' at place 13 names no disk; the disk letters are B to Z",
                   false},
        Fehlerfall{"ReihenfolgeMitUmlaut",
                   {"kodieren", "--reihenfolge",
                    "BC\xC3\x84"
                    "EFGHIJKLMNOPQRSTUVWXYZ"},
                   "disk order 'BC\xC3\x84"
                   "EFGHIJKLMNOPQRSTUVWXYZ': '\xC3\x84' at place 3 names no disk; the disk "
                   "letters are B to Z",
                   false},
        Fehlerfall{"KodeMitBuchstabe", {"kodieren", "--kode", "3x"}, "'3x' is not a valid integer value.", false},
        Fehlerfall{"KodeLeer", {"kodieren", "--kode="}, "'' is not a valid integer value.", false},
        Fehlerfall{"KodeMitBlankDahinter", {"kodieren", "--kode", " 3 "}, "' 3 ' is not a valid integer value.", false},
        Fehlerfall{
            "KodeZuGross", {"kodieren", "--kode", "2147483648"}, "'2147483648' is not a valid integer value.", false},
        Fehlerfall{"KodeHexZuGross",
                   {"dekodieren", "--kode", "$100000000"},
                   "'$100000000' is not a valid integer value.",
                   false},
        Fehlerfall{"OhneBetrieb", {}, "no mode given; it is kodieren or dekodieren", true},
        Fehlerfall{"UnbekannterBetrieb",
                   {"verschluesseln", "MATHEMATIK"},
                   "unknown mode 'verschluesseln'; it is kodieren or dekodieren",
                   true},
        Fehlerfall{"TextStattBetrieb", {"MATHEMATIK"}, "unknown mode 'MATHEMATIK'; it is kodieren or dekodieren", true},
        Fehlerfall{"UnbekannteOption", {"kodieren", "--schluessel", "B"}, "unknown option '--schluessel'", true},
        Fehlerfall{"KurzeOption", {"kodieren", "-k", "3"}, "unknown option '-k'", true},
        Fehlerfall{"OptionMitWertDerKeinenNimmt", {"kodieren", "--help=1"}, "unknown option '--help=1'", true},
        Fehlerfall{"KodeOhneWert", {"kodieren", "--kode"}, "option '--kode' needs a value", true},
        Fehlerfall{"ReihenfolgeOhneWert", {"kodieren", "--reihenfolge"}, "option '--reihenfolge' needs a value", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Help, version and failing streams --------------------------------------------

TEST(TextwalzeAuskunft, HilfeUndVersionAufDerStandardausgabe) {
  const Ergebnis hilfe = aufrufen({"kodieren", "--help", "--unbekannt"});
  EXPECT_EQ(hilfe.status, 0);
  EXPECT_EQ(hilfe.aus.substr(0, 22), "Usage: zidiriraz-text ");
  EXPECT_NE(hilfe.aus.find("--reihenfolge"), std::string::npos);
  EXPECT_NE(hilfe.aus.find("Exit status"), std::string::npos);
  EXPECT_EQ(hilfe.fehler, "");

  const Ergebnis version = aufrufen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.aus, std::string("zidiriraz-text ") + ZW_VERSION + "\n");
  EXPECT_EQ(version.fehler, "");
}

TEST(TextwalzeStroeme, SchreibfehlerIstKeinErfolg) {
  for (const std::vector<std::string>& argumente :
       {std::vector<std::string>{"kodieren", "MATHEMATIK"}, std::vector<std::string>{"kodieren"},
        std::vector<std::string>{"--help"}}) {
    const Ergebnis e = aufrufen(argumente, "MATHEMATIK", "", "/dev/full");
    EXPECT_EQ(e.status, 1) << argumente.size();
    EXPECT_EQ(e.fehler, "zidiriraz-text: cannot write standard output: No space left on device\n");
  }
}

TEST(TextwalzeStroeme, LesefehlerIstKeinErfolg) {
  const Ergebnis e = aufrufen({"kodieren"}, "", "/");  // a folder as standard input
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.aus, "");
  EXPECT_EQ(e.fehler, "zidiriraz-text: cannot read standard input: Is a directory\n");
}

TEST(TextwalzeStroeme, LangerTextInVielenZeilen) {
  // Far more than one piece of the reader, so lines run on across pieces.
  std::string text, buchstaben;
  for (int i = 0; i < 20000; ++i) {
    text += "Mathe matik! ";
    buchstaben += "MATHEMATIK";
  }
  const Ergebnis e = aufrufen({"kodieren", "--kode", "0", "--reihenfolge", std::string(25, 'B')}, text);
  ASSERT_EQ(e.status, 0);
  // Disk B everywhere at code 0: the letters themselves, 25 to a line.
  std::string zeilen;
  for (std::size_t i = 0; i < buchstaben.size(); i += 25) zeilen += buchstaben.substr(i, 25) + "\n";
  EXPECT_EQ(e.aus.size(), zeilen.size());
  EXPECT_TRUE(e.aus == zeilen);
}

}  // namespace
