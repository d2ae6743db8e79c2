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

#include "app/upper_case_filter.h"
#include "tests/app/window_fixture.h"

namespace {

void paste(QWidget* target, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keySequence(target, QKeySequence::Paste);
}

bool noHalfCharacters(const QString& text) {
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
struct FieldPair {
  QLineEdit field, reference;

  explicit FieldPair(const QString& initial) {
    UpperCaseFilter::install(&field);
    for (QLineEdit* f : {&field, &reference}) {
      f->setMaxLength(25);
      f->setText(initial);
      f->show();
    }
  }
};

// One user action; `upper` tells the plain line edit, which gets capitals.
struct Step {
  QString name;
  std::function<void(QLineEdit&, bool upper)> perform;
};

Step typed(const QString& lower) {
  return {"tippen " + lower, [=](QLineEdit& f, bool upper) { typeText(&f, upper ? lower.toUpper() : lower); }};
}
Step pasted(const QString& lower) {
  return {"einfuegen " + lower, [=](QLineEdit& f, bool upper) { paste(&f, upper ? lower.toUpper() : lower); }};
}
Step key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {QKeySequence(key | modifiers).toString(), [=](QLineEdit& f, bool) { QTest::keyClick(&f, key, modifiers); }};
}
Step sequence(QKeySequence::StandardKey sequence) {
  return {QKeySequence(sequence).toString(), [=](QLineEdit& f, bool) { QTest::keySequence(&f, sequence); }};
}

struct Scenario {
  const char* name;
  QString initial;
  std::vector<Step> steps;
};

TEST(UpperCaseField, BehavesLikeAPlainFieldInCapitals) {
  const Step undo = sequence(QKeySequence::Undo), redo = sequence(QKeySequence::Redo);
  const Scenario scenarios[] = {
      {"tippen, zuruecknehmen, wiederholen", "", {typed("abc"), undo, redo}},
      {"tippen nach einer Cursorbewegung", "", {typed("ab"), key(Qt::Key_Left), typed("x"), undo, undo, redo, redo}},
      {"Einfuegen ist ein Schritt fuer sich",
       "",
       {typed("ab"), pasted("cd"), typed("ef"), undo, undo, undo, redo, redo, redo}},
      {"Einfuegen am Anfang", "MATHE", {key(Qt::Key_Home), pasted("ab"), typed("c"), undo, undo}},
      {"Einfuegen ueber eine Auswahl", "MATHEMATIK", {sequence(QKeySequence::SelectAll), pasted("geheim"), undo, redo}},
      {"Auswahl ersetzen durch Tippen",
       "ABCDEF",
       {key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier), typed("xy"), undo, redo}},
      {"Tippen bis zur Grenze", "ABCDEFGHIJKLMNOPQRST", {typed("uvwxyz"), undo, redo}},
      {"zu lange Einfuegung", "", {pasted(QString(30, 'k')), undo, redo}},
      {"Loeschen", "", {typed("abcd"), key(Qt::Key_Backspace), key(Qt::Key_Backspace), undo, undo}},
      {"Umlaute", "", {typed(QString::fromUtf8("äöü")), key(Qt::Key_Left), typed(QString::fromUtf8("é")), undo}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    FieldPair pair(scenario.initial);
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(step.name.toStdString());
      step.perform(pair.field, false);
      step.perform(pair.reference, true);
      EXPECT_EQ(pair.field.text(), pair.reference.text());
      EXPECT_EQ(pair.field.cursorPosition(), pair.reference.cursorPosition());
      EXPECT_EQ(pair.field.selectedText(), pair.reference.selectedText());
      EXPECT_EQ(pair.field.isUndoAvailable(), pair.reference.isUndoAvailable());
      EXPECT_EQ(pair.field.isRedoAvailable(), pair.reference.isRedoAvailable());
    }
  }
}

TEST(UpperCaseField, CharactersEnterWholeOrNotAtAll) {
  const QString a20(20, 'A'), a22(22, 'A'), a23(23, 'A'), a24(24, 'A');
  const QString emoji = QString::fromUtf8("😀");
  const QString family = QString::fromUtf8("👨‍👩‍👧");  // eight UTF-16 units joined into one character
  const QString flag = QString::fromUtf8("🇩🇪");                    // two regional indicators, four units
  struct Case {
    const char* name;
    QString initial;
    bool paste;  // else typed
    QString entered;
    QString after;
  };
  const Case cases[] = {
      {"Emoji getippt ohne Platz", a24, false, emoji, a24},
      {"Emoji getippt mit Platz", a23, false, emoji, a23 + emoji},
      {"Emoji eingefuegt ohne Platz", a24, true, emoji, a24},
      {"Akzent als zweites Zeichen, ohne Platz", a24, true, QString::fromUtf8("e\u0301"), a24},
      {"Akzent als zweites Zeichen, mit Platz", a23, true, QString::fromUtf8("e\u0301"),
       a23 + QString::fromUtf8("E\u0301")},
      {"Einfuegung endet vor dem Akzent", a20, true, QString::fromUtf8("abcde\u0301"), a20 + "ABCD"},
      {"Familie passt nicht", a20, true, "x" + family, a20 + "X"},
      {"Flagge passt nicht", a22, true, flag, a22},
      {"Flagge passt", a20, true, flag, a20 + flag},
      {"Kleinbuchstabe ausserhalb der ersten Ebene", "", false, QString::fromUtf8("𐐨"), QString::fromUtf8("𐐀")},
      {"ß bleibt ein Zeichen", "", false, QString::fromUtf8("ß"), QString::fromUtf8("ß")},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    FieldPair pair(testCase.initial);
    testCase.paste ? paste(&pair.field, testCase.entered) : typeText(&pair.field, testCase.entered);
    EXPECT_EQ(pair.field.text(), testCase.after);
    EXPECT_TRUE(noHalfCharacters(pair.field.text()));
    EXPECT_EQ(pair.field.cursorPosition(), testCase.after.size());
  }
}

TEST(UpperCaseField, OtherWaysInAlsoWriteCapitalsAndCanBeUndone) {
  const auto inputMethod = [](QLineEdit& f) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8("äbc"));
    QApplication::sendEvent(&f, &event);
  };
  const auto drop = [](QLineEdit& f) {
    QMimeData data;
    data.setText(QString::fromUtf8("äbc"));
    const QPoint where = f.rect().center();
    // Qt hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent dragEnter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &dragEnter);
    ASSERT_TRUE(dragEnter.isAccepted());
    QDropEvent dropEvent(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &dropEvent);
    EXPECT_TRUE(dropEvent.isAccepted());
  };
  const auto contextMenu = [](QLineEdit& f) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("äbc"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, f.rect().center(), f.mapToGlobal(f.rect().center()));
    QApplication::sendEvent(&f, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith("&Paste")) paste = action;
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
  };
  struct Case {
    const char* name;
    std::function<void(QLineEdit&)> perform;
  };
  const Case cases[] = {{"Eingabemethode", inputMethod}, {"Ablegen", drop}, {"Kontextmenue", contextMenu}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    FieldPair pair("MATHE");
    pair.field.setFocus();
    testCase.perform(pair.field);
    EXPECT_EQ(pair.field.text(), QString::fromUtf8("MATHEÄBC"));
    QTest::keySequence(&pair.field, QKeySequence::Undo);
    EXPECT_EQ(pair.field.text(), "MATHE");
  }
}

TEST(UpperCaseField, TextByAnUnknownWayStillBecomesCapitals) {
  FieldPair pair("");
  pair.field.insert(QString::fromUtf8("abc ä"));
  EXPECT_EQ(pair.field.text(), QString::fromUtf8("ABC Ä"));
}

// In the window: Ctrl+Z takes back what was typed, in every field.
TEST_F(WindowTest, UndoInEveryField) {
  struct Case {
    QWidget* field;
    QString before;
    const char* typed;
  };
  const Case cases[] = {{ui->shiftCode, "3", "ab"},
                        {ui->plainMessage, "MATHEMATIK", "AB"},
                        {ui->diskOrder, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "AB"},
                        {ui->secretMessage, "", "AB"},
                        {ui->speed, "0", "ab"}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.field->objectName().toStdString());
    QLineEdit* lineEdit = qobject_cast<QLineEdit*>(testCase.field);
    if (lineEdit == nullptr) lineEdit = testCase.field->findChild<QLineEdit*>();
    ASSERT_EQ(lineEdit->text(), testCase.before);
    testCase.field->setFocus();
    QTest::keySequence(testCase.field, QKeySequence::SelectAll);
    typeText(testCase.field, "ab");
    EXPECT_EQ(lineEdit->text(), testCase.typed);
    QTest::keySequence(testCase.field, QKeySequence::Undo);
    EXPECT_EQ(lineEdit->text(), testCase.before);
    QTest::keySequence(testCase.field, QKeySequence::Redo);
    EXPECT_EQ(lineEdit->text(), testCase.typed);
  }
}

}  // namespace
