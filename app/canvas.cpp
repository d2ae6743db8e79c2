#include "app/canvas.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/cylinder_keys.h"
#include "model/geometry.h"

// No focus by Tab or by a click (a click must leave the speed field's focus
// alone); F6 gives it the keyboard.
Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // Before anything asks for this box's interface, which Qt then keeps.
  installCylinderAccessibility();
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::present() {
  fresh_ = true;
  repaint();
  fresh_ = false;
}

// A screen of another density needs a frame composed at its ratio: the paint
// asked for here fetches one from the window.
bool Canvas::event(QEvent* event) {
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

void Canvas::paintEvent(QPaintEvent*) {
  if (!fresh_) emit systemPaint();
  QPainter painter(this);
  if (frame_ != nullptr && !frame_->isNull()) {
    painter.drawImage(0, 0, *frame_);
  } else {
    painter.fillRect(rect(), Qt::white);
  }
  if (hasFocus()) {
    drawChosenDisk(painter, zw::Geometry::forSize(width(), height(), readout_.disks), chosen_,
                   palette().color(QPalette::Highlight));
  }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit pressed(p.x(), p.y());
}

// The second press of a double click turns the disk once more, like any press.
void Canvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit moved(p.x(), p.y());
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  const CylinderKey key = cylinderKey(event->key(), chosen_, readout_.disks);
  if (!key.handled || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (key.chosen != chosen_) {
    chosen_ = key.chosen;
    update();
    describe();
    emit chosenDiskChanged(chosen_);
  }
  if (key.turn) emit turnRequested(chosen_, *key.turn);
}

// The mark comes and goes with the keyboard.
void Canvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void Canvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void Canvas::setReadout(const CylinderReadout& readout) {
  const bool runChanged = readout.running != readout_.running;
  readout_ = readout;
  describe();
  if (runChanged && QAccessible::isActive()) {
    QAccessible::State busy;
    busy.busy = true;
    QAccessibleStateChangeEvent event(this, busy);
    QAccessible::updateAccessibility(&event);
  }
}

// Only a changed text goes out, as an event for the screen reader to hear.
void Canvas::describe() {
  const QString name = cylinderName(readout_);
  const QString description = cylinderDescription(readout_, chosen_);
  if (accessibleName() != name) setAccessibleName(name);
  if (accessibleDescription() != description) setAccessibleDescription(description);
}
