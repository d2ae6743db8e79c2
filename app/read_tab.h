// The analysis window's Lesen tab: ranks the 25 rows of one line, typed here
// or the main window's Geheimnachricht, under the main window's disk order,
// the most readable first, and has the main window decode with the row chosen.
// Ranking is the analysis layer's (analysis/rows.h); the main window is
// reached only through zw::CylinderPort.
#pragma once

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "analysis/rows.h"
#include "app/cylinder_port.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class ReadTab : public QWidget {
  Q_OBJECT

public:
  ReadTab(zw::CylinderPort& cylinder, QWidget* parent);

  void rankRows();              // afresh from the main window's fields or the typed line
  QStringList readout() const;  // what the debug read-out tells of the tab

signals:
  void changed();  // what the tab shows changed; the debug read-out follows

private:
  void decodeChosenRow();

  zw::CylinderPort& cylinder_;
  QLineEdit* line_ = nullptr;
  QLabel* source_ = nullptr;
  QPushButton* rank_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QPushButton* decode_ = nullptr;
  std::string rankedLine_;                 // the letters the rows are of
  std::string rankedOrder_;                // the disk order they were ranked under
  std::vector<zw::RankedRow> rankedRows_;  // as the list shows them
};
