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

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

inline constexpr int kControlFontPixels = 12;  // as the main window's controls
inline constexpr std::size_t kLine = static_cast<std::size_t>(zw::kDisks);

// The letters A..Z of a text, as zidiriraz-text takes them.
std::string lettersOf(std::string_view text);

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
