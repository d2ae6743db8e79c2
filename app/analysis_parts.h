// What both tabs of the analysis window are made of: the fixed font of keys
// and letters, a table of rows each with a bar of how readable it reads, and
// the letters of a typed text. What the rows hold is left to the tabs.
#pragma once

#include <QFont>
#include <QStringList>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/constants.h"
#include "model/disk_set.h"
#include "model/shift_code.h"

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

inline constexpr int kControlFontPixels = 12;  // as the main window's controls

// Letters a line of a message holds on `set`: one a disk.
inline std::size_t lineLength(const zw::DiskSet& set) { return static_cast<std::size_t>(set.disks()); }

// The letters A..Z of a text that `set` carries, as zidiriraz-text takes them.
std::string lettersOf(std::string_view text, const zw::DiskSet& set = zw::DiskSet::m94());

// The disks of `order`, a usable order of `set` as the set writes it;
// std::invalid_argument if it is none.
zw::DiskOrder disksOf(const zw::DiskSet& set, std::string_view order);

// A partial order of `set` as the search shows it (zw::kUnknownDisk at each
// place not decided) completed for the picture: those places get the disks
// not used yet, in their order.
std::string completedOrder(const zw::DiskSet& set, std::string_view order);

// `letters` (A..Z the set carries) decoded with `order` (usable on `set`) and
// a code per line (the last kept for the lines past it), as decoding writes
// them: lines of a letter a disk, each ended by '\n'.
std::string decodedLines(const zw::DiskSet& set, std::string_view order, const zw::LineCodes& codes,
                         std::string_view letters);

// Keys, lines and messages: a fixed font a pixel above the controls' text.
QFont fixedFont();

// At its smallest, `edit` (its font set) shows `lines` lines of text.
void setLeastLines(QPlainTextEdit* edit, int lines);

// A table of rows under `headers`, whose column `barColumn` (the last) shows
// each row's readability as a bar.
QTreeWidget* readabilityTable(const QStringList& headers, int barColumn, QWidget* parent);

// A row of `texts` in the fixed font; the last column, empty in `texts`, gets
// the bar of `readability` (0..1).
QTreeWidgetItem* addReadabilityRow(QTreeWidget* table, const QStringList& texts, double readability);
