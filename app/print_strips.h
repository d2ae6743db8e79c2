// The cylinder on paper from the window: Ctrl+P prints the disks of the disk
// order as cut-out strips (model/strips.h) through Qt's print dialog, to a
// printer or a PDF file. Where everything lies is the model's; here it is
// only painted.
#pragma once

#include <string_view>
#include <vector>

#include "model/disk_set.h"
#include "model/strips.h"

class QPrinter;
class QWidget;

// Asks with the print dialog where to print, then prints. A4 unless the
// dialog's paper is US Letter; any other paper gets the A4 page, made smaller
// where it would not fit.
void printStrips(QWidget* parent, std::string_view diskOrder);
// The same for `order` on a set of one's own: its pages of strips.
void printStrips(QWidget* parent, const zw::DiskSet& set, const zw::DiskOrder& order);

// Paints the page of strips onto `printer` as it is set up; false when the
// printer cannot be painted on (a PDF file that cannot be written).
bool paintStrips(QPrinter& printer, std::string_view diskOrder);
// The same for `order` on a set of one's own, a sheet of paper a page.
bool paintStrips(QPrinter& printer, const zw::DiskSet& set, const zw::DiskOrder& order);
