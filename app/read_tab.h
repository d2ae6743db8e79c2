// The analysis window's Lesen tab: reads a cipher text of any number of lines,
// typed or pasted here or the main window's Geheimnachricht, under the main
// window's disk order, each line off the row that reads best with the lines
// around it, as the receiver found the rows of a message written with a row
// per line; and ranks the 25 rows of the line chosen, the most readable first.
// The row chosen of the line chosen is decoded in the main window. Reading
// and ranking are the analysis layer's (analysis/line_codes.h, rows.h); the
// main window is reached only through zw::CylinderPort.
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/rows.h"
#include "app/cylinder_port.h"
#include "model/shift_code.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// Lines the tab reads of a longer text: the rest is left for zidiriraz-text.
inline constexpr std::size_t kMostReadLines = 400;

class ReadTab : public QWidget {
  Q_OBJECT

public:
  ReadTab(zw::CylinderPort& cylinder, QWidget* parent);

  void rankRows();              // afresh from the main window's fields or the typed text
  QStringList readout() const;  // what the debug read-out tells of the tab

signals:
  void changed();  // what the tab shows changed; the debug read-out follows

private:
  void showRows();  // the 25 rows of the line chosen
  void decodeChosenRow();
  void decodeChosenLine();

  zw::CylinderPort& cylinder_;
  QPlainTextEdit* text_ = nullptr;
  QLabel* source_ = nullptr;
  QPushButton* rank_ = nullptr;
  QTreeWidget* lines_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QPushButton* decode_ = nullptr;
  QTimer typing_;  // the text is read once typing pauses, not at every key

  std::string letters_;                    // the letters read, lines of a letter a disk
  std::string order_;                      // the disk order they were read under
  zw::LineCodes codes_;                    // the row chosen for every line
  std::size_t line_ = 0;                   // the line whose rows are ranked
  std::vector<zw::RankedRow> rankedRows_;  // as the rows' list shows them
};
