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

class ErrorBox : public QMessageBox {
  Q_OBJECT

public:
  // `messageFormat` is the message with %1 where the user's text belongs; without
  // a user text, `messageFormat` is the whole message. A full stop is added when the
  // message ends in a character after '.'.
  ErrorBox(const QString& title, const QString& messageFormat, const std::optional<QString>& userText, QWidget* parent);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString wholeMessage_;
};
