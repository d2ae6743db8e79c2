#include "app/print_strips.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "model/strips.h"

namespace {

QPen pen(const zw::PageLine& line, double scale) {
  QPen p(line.kind == zw::PageLine::Kind::guide ? QColor(153, 153, 153) : QColor(Qt::black));
  p.setWidthF(line.width * scale);
  if (line.kind == zw::PageLine::Kind::fold) p.setDashPattern({4 / line.width, 3 / line.width});
  return p;
}

}  // namespace

bool paintStrips(QPrinter& printer, std::string_view diskOrder) {
  const bool letter = printer.pageLayout().pageSize().id() == QPageSize::Letter;
  const zw::StripsPage page = zw::layOutStrips(diskOrder, letter ? zw::Paper::letter : zw::Paper::a4);
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The page's points onto the paper's device pixels, the whole page on the paper.
  const QRectF paper = printer.pageLayout().fullRectPoints();
  const double fit = std::min({1.0, paper.width() / page.width, paper.height() / page.height});
  const double scale = fit * printer.resolution() / 72.0;

  painter.setRenderHint(QPainter::Antialiasing);
  for (const zw::PageLine& l : page.lines) {
    painter.setPen(pen(l, scale));
    painter.drawLine(QPointF(l.x1, l.y1) * scale, QPointF(l.x2, l.y2) * scale);
  }
  painter.setPen(Qt::black);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  for (const zw::PageText& t : page.texts) {
    font.setBold(t.weight == zw::PageText::Weight::bold);
    // Points on the printer's device: its resolution makes the size, the fit shrinks it.
    font.setPointSizeF(t.size * fit);
    painter.setFont(font);
    const QString text = QString::fromStdString(t.text);
    const double width = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QPointF(t.centreX * scale - width / 2, t.baseline * scale), text);
  }
  return painter.end();
}

void printStrips(QWidget* parent, std::string_view diskOrder) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QCoreApplication::translate("MainWindow", "Streifen"));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "Streifen drucken"));
  if (dialog.exec() != QDialog::Accepted) return;
  paintStrips(printer, diskOrder);
}
