#include "app/eingabetaste.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

void Eingabetaste::einrichten(QWidget* fenster) {
  auto* filter = new Eingabetaste(fenster);
  for (QPushButton* knopf : fenster->findChildren<QPushButton*>()) knopf->installEventFilter(filter);
}

// The key goes on as Space, so the button's own handling of Space (auto-repeat
// ignored, the click on release, nothing when the focus left meanwhile) holds
// for Return too.
bool Eingabetaste::eventFilter(QObject* ziel, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::KeyRelease) return false;
  const auto& taste = static_cast<const QKeyEvent&>(*ereignis);
  const bool eingabe = taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter;
  if (!eingabe || (taste.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  QKeyEvent leertaste(taste.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), taste.isAutoRepeat());
  QCoreApplication::sendEvent(ziel, &leertaste);
  ereignis->setAccepted(leertaste.isAccepted());
  return true;
}
