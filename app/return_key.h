// Return and keypad Enter press the focused push button, as Space does: down
// while the key is held, clicked when it is let go. Qt leaves Return to dialogs'
// default buttons; on Windows and in most Linux desktops it presses the
// focused button anywhere.
#pragma once

#include <QObject>

class QWidget;

class ReturnKeyFilter : public QObject {
  Q_OBJECT

public:
  // Gives every push button in `window` the keys; `window` owns the filter.
  static void install(QWidget* window);

protected:
  bool eventFilter(QObject* target, QEvent* event) override;

private:
  using QObject::QObject;
};
