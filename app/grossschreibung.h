// The upper-case fields: every letter turns into its capital as it enters,
// typed, composed by an input method, pasted or dropped, one character for one
// (ä becomes Ä, ß stays). Only what enters is changed, never the whole text, so
// the field keeps its own undo history and cursor. What enters is also cut to
// the room the length limit leaves, where a character ends: an emoji or a letter
// with its accent goes in whole or not at all. The editing itself stays the
// field's.
#pragma once

#include <QObject>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

class Grossschreibung : public QObject {
  Q_OBJECT

public:
  // Makes `feld` an upper-case field; the field owns what is installed.
  static void einrichten(QLineEdit* feld);

protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
  explicit Grossschreibung(QLineEdit* feld);

  bool taste(QKeyEvent& ereignis);
  bool eingabemethode(QInputMethodEvent& ereignis);
  bool ablegen(QDropEvent& ereignis);
  bool kontextmenue(const QContextMenuEvent& ereignis);
  void einfuegen(const QString& text);
  void abgrenzen();
  qsizetype platz(qsizetype ersetzt) const;

  QLineEdit* feld_;
};
