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

class UpperCaseFilter : public QObject {
  Q_OBJECT

public:
  // Makes `field` an upper-case field; the field owns what is installed.
  static void install(QLineEdit* field);

protected:
  bool eventFilter(QObject* target, QEvent* event) override;

private:
  explicit UpperCaseFilter(QLineEdit* field);

  bool keyPress(QKeyEvent& event);
  bool inputMethod(QInputMethodEvent& event);
  bool drop(QDropEvent& event);
  bool contextMenu(const QContextMenuEvent& event);
  void paste(const QString& text);
  void closeUndoStep();
  qsizetype room(qsizetype replaced) const;

  QLineEdit* field_;
};
