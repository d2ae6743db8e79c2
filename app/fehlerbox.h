// The error box. Its message may carry whatever the user typed, so the box
// shows that text literally and in bounds: as plain text (never markup,
// images or links), isolated so its direction marks cannot reorder the
// sentence around it, with control characters made visible, and shortened
// in its middle so that the box fits on the screen. Ctrl+C copies the whole
// message, the user's text unshortened.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

// A full stop is added when the message ends in a character after '.'.
QString mitPunkt(const QString& meldung);

// The user's text as the box shows it: every control character as its
// visible picture (NUL as U+2400, a tab as U+2409, a line feed as U+240A,
// the other line breaks as U+2424), and, when longer than
// `hoechstensZeichen`, cut in its middle to that many characters with "…"
// between, never inside a character.
QString sichtbarerText(const QString& text, qsizetype hoechstensZeichen);

// Wraps text in first-strong isolate (U+2068) and pop directional isolate (U+2069).
QString isoliert(const QString& text);

class Fehlerbox : public QMessageBox {
  Q_OBJECT

public:
  // `vorlage` is the message with %1 where the user's text belongs; without
  // a user text, `vorlage` is the whole message.
  Fehlerbox(const QString& titel, const QString& vorlage, const std::optional<QString>& nutzertext, QWidget* parent);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString ganz_;
};
