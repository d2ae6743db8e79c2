#include "app/return_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

void ReturnKeyFilter::install(QWidget* window) {
  auto* filter = new ReturnKeyFilter(window);
  for (QPushButton* button : window->findChildren<QPushButton*>()) button->installEventFilter(filter);
}

// The key goes on as Space, so the button's own handling of Space (auto-repeat
// ignored, the click on release, nothing when the focus left meanwhile) holds
// for Return too.
bool ReturnKeyFilter::eventFilter(QObject* target, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  const bool enter = keyEvent.key() == Qt::Key_Return || keyEvent.key() == Qt::Key_Enter;
  if (!enter || (keyEvent.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  QKeyEvent space(keyEvent.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), keyEvent.isAutoRepeat());
  QCoreApplication::sendEvent(target, &space);
  event->setAccepted(space.isAccepted());
  return true;
}
