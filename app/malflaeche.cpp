#include "app/malflaeche.h"

#include <QMouseEvent>
#include <QPainter>

Malflaeche::Malflaeche(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Malflaeche::zeigen() {
  frisch_ = true;
  repaint();
  frisch_ = false;
}

// A screen of another density needs a frame composed at its ratio: the paint
// asked for here fetches one from the window.
bool Malflaeche::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      update();
      break;
    default: break;
  }
  return QWidget::event(event);
}

void Malflaeche::paintEvent(QPaintEvent*) {
  if (!frisch_) emit systemMalen();
  QPainter maler(this);
  if (bild_ != nullptr && !bild_->isNull()) {
    maler.drawImage(0, 0, *bild_);
  } else {
    maler.fillRect(rect(), Qt::white);
  }
}

void Malflaeche::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit maus(p.x(), p.y());
}

// The second press of a double click turns the disk once more, like any press.
void Malflaeche::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Malflaeche::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit bewegt(p.x(), p.y());
}
