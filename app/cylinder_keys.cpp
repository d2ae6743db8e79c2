#include "app/cylinder_keys.h"

#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <algorithm>
#include <memory>

#include "app/canvas.h"
#include "model/constants.h"

CylinderKey cylinderKey(int key, int chosen, int disks) {
  switch (key) {
    case Qt::Key_Left: return {true, std::max(chosen - 1, 0), std::nullopt};
    case Qt::Key_Right: return {true, std::min(chosen + 1, disks - 1), std::nullopt};
    case Qt::Key_Home: return {true, 0, std::nullopt};
    case Qt::Key_End: return {true, disks - 1, std::nullopt};
    case Qt::Key_Up: return {true, chosen, zw::Direction::up};
    case Qt::Key_Down: return {true, chosen, zw::Direction::down};
    default: return {false, chosen, std::nullopt};
  }
}

void drawChosenDisk(QPainter& painter, const zw::Geometry& g, int chosen, const QColor& colour) {
  constexpr int kLine = 3;          // thick enough to stand out from the columns' own lines
  constexpr int kPointerSize = 10;  // the triangles in the margins above and below
  const int left = g.margin + chosen * g.columnWidth;
  const int top = g.axle - g.radius;
  const int bottom = g.axle + g.radius;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(colour, kLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(left + 1, top, g.columnWidth - 1, bottom - top));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  const int middle = left + g.columnWidth / 2 + 1;
  const QPoint above[] = {{middle - kPointerSize, top - 2 * kLine - kPointerSize},
                          {middle + kPointerSize, top - 2 * kLine - kPointerSize},
                          {middle, top - 2 * kLine}};
  const QPoint below[] = {{middle - kPointerSize, bottom + 2 * kLine + kPointerSize},
                          {middle + kPointerSize, bottom + 2 * kLine + kPointerSize},
                          {middle, bottom + 2 * kLine}};
  painter.drawPolygon(above, 3);
  painter.drawPolygon(below, 3);
  painter.restore();
}

void installPaneKeys(QWidget* window, Canvas* canvas) {
  // The control to go back to; shared by the two shortcuts' connections, which own it.
  auto before = std::make_shared<QPointer<QWidget>>();
  auto toggle = [window, canvas, before] {
    if (canvas->hasFocus()) {
      QWidget* back = *before;
      if (back == nullptr || !back->isEnabled() || !back->isVisible()) back = window->nextInFocusChain();
      while (back != window && back->focusPolicy() == Qt::NoFocus) back = back->nextInFocusChain();
      back->setFocus(Qt::OtherFocusReason);
    } else {
      *before = window->focusWidget();
      canvas->setFocus(Qt::OtherFocusReason);
    }
  };
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, toggle);
  }
}
