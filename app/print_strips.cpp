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

zw::Paper paperOf(const QPrinter& printer) {
  return printer.pageLayout().pageSize().id() == QPageSize::Letter ? zw::Paper::letter : zw::Paper::a4;
}

void paintPage(QPainter& painter, const QPrinter& printer, const zw::StripsPage& page) {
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
}

bool paintPages(QPrinter& printer, const std::vector<zw::StripsPage>& pages) {
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !printer.newPage()) {
      painter.end();
      return false;
    }
    paintPage(painter, printer, pages[p]);
  }
  return painter.end();
}

}  // namespace

bool paintStrips(QPrinter& printer, std::string_view diskOrder) {
  return paintPages(printer, {zw::layOutStrips(diskOrder, paperOf(printer))});
}

bool paintStrips(QPrinter& printer, const zw::DiskSet& set, const zw::DiskOrder& order) {
  return paintPages(printer, zw::layOutStrips(set, order, paperOf(printer)));
}

namespace {

// Asks with the print dialog where to print; true when the user said print.
bool askWhere(QWidget* parent, QPrinter& printer) {
  printer.setDocName(QCoreApplication::translate("MainWindow", "Streifen"));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "Streifen drucken"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void printStrips(QWidget* parent, std::string_view diskOrder) {
  QPrinter printer(QPrinter::HighResolution);
  if (askWhere(parent, printer)) paintStrips(printer, diskOrder);
}

void printStrips(QWidget* parent, const zw::DiskSet& set, const zw::DiskOrder& order) {
  QPrinter printer(QPrinter::HighResolution);
  if (askWhere(parent, printer)) paintStrips(printer, set, order);
}
