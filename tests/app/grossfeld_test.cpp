// The upper-case fields. Against a plain line edit given the same keys, pastes
// and undo steps in capitals, an upper-case field given them in small letters
// must show the same text, cursor and undo state after every step. Then what
// enters is cut at the length limit only where a character ends.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <memory>

#include "app/grossschreibung.h"
#include "tests/app/fenster.h"

namespace {

void einfuegen(QWidget* ziel, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keySequence(ziel, QKeySequence::Paste);
}

bool ohneHalbeZeichen(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (text.at(i).isSurrogate()) {
      return false;
    }
  }
  return true;
}

// An upper-case field and a plain line edit beside it, both limited to 25.
struct Felderpaar {
  QLineEdit feld, vorbild;

  explicit Felderpaar(const QString& anfang) {
    Grossschreibung::einrichten(&feld);
    for (QLineEdit* f : {&feld, &vorbild}) {
      f->setMaxLength(25);
      f->setText(anfang);
      f->show();
    }
  }
};

// One user action; `gross` tells the plain line edit, which gets capitals.
struct Schritt {
  QString name;
  std::function<void(QLineEdit&, bool gross)> tun;
};

Schritt getippt(const QString& klein) {
  return {"tippen " + klein, [=](QLineEdit& f, bool gross) { tippen(&f, gross ? klein.toUpper() : klein); }};
}
Schritt eingefuegt(const QString& klein) {
  return {"einfuegen " + klein, [=](QLineEdit& f, bool gross) { einfuegen(&f, gross ? klein.toUpper() : klein); }};
}
Schritt taste(Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier) {
  return {QKeySequence(taste | mit).toString(), [=](QLineEdit& f, bool) { QTest::keyClick(&f, taste, mit); }};
}
Schritt folge(QKeySequence::StandardKey folge) {
  return {QKeySequence(folge).toString(), [=](QLineEdit& f, bool) { QTest::keySequence(&f, folge); }};
}

struct Verlauf {
  const char* name;
  QString anfang;
  std::vector<Schritt> schritte;
};

TEST(Grossfeld, VerhaeltSichWieEinGewoehnlichesFeldInGrossbuchstaben) {
  const Schritt zurueck = folge(QKeySequence::Undo), wieder = folge(QKeySequence::Redo);
  const Verlauf verlaeufe[] = {
      {"tippen, zuruecknehmen, wiederholen", "", {getippt("abc"), zurueck, wieder}},
      {"tippen nach einer Cursorbewegung",
       "",
       {getippt("ab"), taste(Qt::Key_Left), getippt("x"), zurueck, zurueck, wieder, wieder}},
      {"Einfuegen ist ein Schritt fuer sich",
       "",
       {getippt("ab"), eingefuegt("cd"), getippt("ef"), zurueck, zurueck, zurueck, wieder, wieder, wieder}},
      {"Einfuegen am Anfang", "MATHE", {taste(Qt::Key_Home), eingefuegt("ab"), getippt("c"), zurueck, zurueck}},
      {"Einfuegen ueber eine Auswahl",
       "MATHEMATIK",
       {folge(QKeySequence::SelectAll), eingefuegt("geheim"), zurueck, wieder}},
      {"Auswahl ersetzen durch Tippen",
       "ABCDEF",
       {taste(Qt::Key_Left, Qt::ShiftModifier), taste(Qt::Key_Left, Qt::ShiftModifier), getippt("xy"), zurueck,
        wieder}},
      {"Tippen bis zur Grenze", "ABCDEFGHIJKLMNOPQRST", {getippt("uvwxyz"), zurueck, wieder}},
      {"zu lange Einfuegung", "", {eingefuegt(QString(30, 'k')), zurueck, wieder}},
      {"Loeschen", "", {getippt("abcd"), taste(Qt::Key_Backspace), taste(Qt::Key_Backspace), zurueck, zurueck}},
      {"Umlaute",
       "",
       {getippt(QString::fromUtf8("äöü")), taste(Qt::Key_Left), getippt(QString::fromUtf8("é")), zurueck}},
  };
  for (const Verlauf& verlauf : verlaeufe) {
    SCOPED_TRACE(verlauf.name);
    Felderpaar paar(verlauf.anfang);
    for (const Schritt& schritt : verlauf.schritte) {
      SCOPED_TRACE(schritt.name.toStdString());
      schritt.tun(paar.feld, false);
      schritt.tun(paar.vorbild, true);
      EXPECT_EQ(paar.feld.text(), paar.vorbild.text());
      EXPECT_EQ(paar.feld.cursorPosition(), paar.vorbild.cursorPosition());
      EXPECT_EQ(paar.feld.selectedText(), paar.vorbild.selectedText());
      EXPECT_EQ(paar.feld.isUndoAvailable(), paar.vorbild.isUndoAvailable());
      EXPECT_EQ(paar.feld.isRedoAvailable(), paar.vorbild.isRedoAvailable());
    }
  }
}

TEST(Grossfeld, ZeichenKommenGanzOderGarNicht) {
  const QString a20(20, 'A'), a22(22, 'A'), a23(23, 'A'), a24(24, 'A');
  const QString emoji = QString::fromUtf8("😀");
  const QString familie = QString::fromUtf8("👨‍👩‍👧");  // eight UTF-16 units joined into one character
  const QString flagge = QString::fromUtf8("🇩🇪");                   // two regional indicators, four units
  struct Fall {
    const char* name;
    QString anfang;
    bool einfuegen;  // else typed
    QString eingabe;
    QString danach;
  };
  const Fall faelle[] = {
      {"Emoji getippt ohne Platz", a24, false, emoji, a24},
      {"Emoji getippt mit Platz", a23, false, emoji, a23 + emoji},
      {"Emoji eingefuegt ohne Platz", a24, true, emoji, a24},
      {"Akzent als zweites Zeichen, ohne Platz", a24, true, QString::fromUtf8("e\u0301"), a24},
      {"Akzent als zweites Zeichen, mit Platz", a23, true, QString::fromUtf8("e\u0301"),
       a23 + QString::fromUtf8("E\u0301")},
      {"Einfuegung endet vor dem Akzent", a20, true, QString::fromUtf8("abcde\u0301"), a20 + "ABCD"},
      {"Familie passt nicht", a20, true, "x" + familie, a20 + "X"},
      {"Flagge passt nicht", a22, true, flagge, a22},
      {"Flagge passt", a20, true, flagge, a20 + flagge},
      {"Kleinbuchstabe ausserhalb der ersten Ebene", "", false, QString::fromUtf8("𐐨"), QString::fromUtf8("𐐀")},
      {"ß bleibt ein Zeichen", "", false, QString::fromUtf8("ß"), QString::fromUtf8("ß")},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Felderpaar paar(fall.anfang);
    fall.einfuegen ? einfuegen(&paar.feld, fall.eingabe) : tippen(&paar.feld, fall.eingabe);
    EXPECT_EQ(paar.feld.text(), fall.danach);
    EXPECT_TRUE(ohneHalbeZeichen(paar.feld.text()));
    EXPECT_EQ(paar.feld.cursorPosition(), fall.danach.size());
  }
}

TEST(Grossfeld, AndereWegeHineinSchreibenAuchGrossUndLassenSichZuruecknehmen) {
  const auto eingabemethode = [](QLineEdit& f) {
    QInputMethodEvent ereignis;
    ereignis.setCommitString(QString::fromUtf8("äbc"));
    QApplication::sendEvent(&f, &ereignis);
  };
  const auto ablegen = [](QLineEdit& f) {
    QMimeData daten;
    daten.setText(QString::fromUtf8("äbc"));
    const QPoint wo = f.rect().center();
    // Qt hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent herein(wo, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &herein);
    ASSERT_TRUE(herein.isAccepted());
    QDropEvent ablage(QPointF(wo), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &ablage);
    EXPECT_TRUE(ablage.isAccepted());
  };
  const auto kontextmenue = [](QLineEdit& f) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("äbc"));
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, f.rect().center(), f.mapToGlobal(f.rect().center()));
    QApplication::sendEvent(&f, &ereignis);
    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menue, nullptr);
    QAction* einfuegen = nullptr;
    for (QAction* aktion : menue->actions()) {
      if (aktion->text().startsWith("&Paste")) einfuegen = aktion;
    }
    ASSERT_NE(einfuegen, nullptr);
    einfuegen->trigger();
    menue->close();
  };
  struct Fall {
    const char* name;
    std::function<void(QLineEdit&)> tun;
  };
  const Fall faelle[] = {{"Eingabemethode", eingabemethode}, {"Ablegen", ablegen}, {"Kontextmenue", kontextmenue}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Felderpaar paar("MATHE");
    paar.feld.setFocus();
    fall.tun(paar.feld);
    EXPECT_EQ(paar.feld.text(), QString::fromUtf8("MATHEÄBC"));
    QTest::keySequence(&paar.feld, QKeySequence::Undo);
    EXPECT_EQ(paar.feld.text(), "MATHE");
  }
}

TEST(Grossfeld, TextAufUnbekanntemWegWirdTrotzdemGross) {
  Felderpaar paar("");
  paar.feld.insert(QString::fromUtf8("abc ä"));
  EXPECT_EQ(paar.feld.text(), QString::fromUtf8("ABC Ä"));
}

// In the window: Ctrl+Z takes back what was typed, in every field.
TEST_F(FensterTest, RueckgaengigInJedemFeld) {
  struct Fall {
    QWidget* feld;
    QString vorher;
    const char* getippt;
  };
  const Fall faelle[] = {{ui->verschiebungskode, "3", "ab"},
                         {ui->klartext, "MATHEMATIK", "AB"},
                         {ui->reihenfolge, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "AB"},
                         {ui->geheimtext, "", "AB"},
                         {ui->tempo, "0", "ab"}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.feld->objectName().toStdString());
    QLineEdit* zeile = qobject_cast<QLineEdit*>(fall.feld);
    if (zeile == nullptr) zeile = fall.feld->findChild<QLineEdit*>();
    ASSERT_EQ(zeile->text(), fall.vorher);
    fall.feld->setFocus();
    QTest::keySequence(fall.feld, QKeySequence::SelectAll);
    tippen(fall.feld, "ab");
    EXPECT_EQ(zeile->text(), fall.getippt);
    QTest::keySequence(fall.feld, QKeySequence::Undo);
    EXPECT_EQ(zeile->text(), fall.vorher);
    QTest::keySequence(fall.feld, QKeySequence::Redo);
    EXPECT_EQ(zeile->text(), fall.getippt);
  }
}

}  // namespace
