// Return and keypad Enter press the focused push button, as Space does: down
// while the key is held, clicked when it is let go. Qt leaves Return to dialogs'
// default buttons; on Windows and in most Linux desktops it presses the
// focused button anywhere.
#pragma once

#include <QObject>

class QWidget;

class Eingabetaste : public QObject {
  Q_OBJECT

public:
  // Gives every push button in `fenster` the keys; `fenster` owns the filter.
  static void einrichten(QWidget* fenster);

protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
  using QObject::QObject;
};
