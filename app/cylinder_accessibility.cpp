#include "app/cylinder_accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include "app/canvas.h"
#include "model/constants.h"

namespace {

QChar letterAt(const QString& row, int column) { return column < row.size() ? row.at(column) : QChar(u'?'); }

// The name of the disk in `column`: its letter, or its number in a set of one's own.
QString diskAt(const QString& order, int column) {
  if (!order.contains(u',')) return letterAt(order, column);
  return order.split(u',').value(column, QStringLiteral("?"));
}

// The picture: a graphic that takes the keyboard (F6), busy while a run goes on.
class CanvasAccessible : public QAccessibleWidget {
public:
  explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    s.busy = static_cast<const Canvas*>(widget())->readout().running;
    return s;
  }
};

QAccessibleInterface* canvasFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("Canvas") || !object->isWidgetType()) return nullptr;
  return new CanvasAccessible(static_cast<Canvas*>(object));
}

}  // namespace

QString cylinderName(const CylinderReadout& readout) {
  return readout.running ? QCoreApplication::translate("Canvas", "Walze, ein Lauf läuft")
                         : QCoreApplication::translate("Canvas", "Walze");
}

QString cylinderDescription(const CylinderReadout& readout, int chosen) {
  return QCoreApplication::translate(
             "Canvas", "Scheibe %1 von %2 gewählt, Scheibe %3: Lesezeile %4, Ausgangszeile %5. Eingang %6, Ausgang %7")
      .arg(chosen + 1)
      .arg(readout.disks)
      .arg(diskAt(readout.diskOrder, chosen))
      .arg(letterAt(readout.entryRow, chosen))
      .arg(letterAt(readout.exitRow, chosen))
      .arg(readout.entryRow, readout.exitRow);
}

void installCylinderAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(canvasFactory);
    return true;
  }();
  (void)installed;
}
