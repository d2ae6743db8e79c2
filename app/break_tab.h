// The analysis window's Brechen tab: breaks a cipher text of any length on a
// thread of its own (app/break_run.h) and shows the search as it goes: the
// stage, the best keys so far with how well the message reads under each, the
// message decoded with the best of them; the main window's cylinder shows that
// key with the first line in the reading row, at most once a frame. At the end
// a whole key goes into the main window's fields and is decoded there. The
// search itself is the analysis layer's; the main window is reached only
// through zw::CylinderPort.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/breaker.h"
#include "app/break_run.h"
#include "app/cylinder_port.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class LetterReading;
class PieceWriter;

class BreakTab : public QWidget {
  Q_OBJECT

public:
  BreakTab(zw::CylinderPort& cylinder, QWidget* parent);
  ~BreakTab() override;  // what it shows on the cylinder ends, and a search that goes on is stopped

  void startBreak();  // Ctrl+Return and the start button
  // Escape and the stop button: asks the search to end and returns at once;
  // the tab learns of the end at its next frame.
  void stopBreak();
  void focusCipherText();

  bool searching() const;
  QStringList readout() const;  // what the debug read-out tells of the tab

signals:
  void changed();  // what the tab shows changed; the debug read-out follows

private:
  void search(std::string letters);  // once the cipher text's letters are read
  void frameTick();                  // at most once a frame while a search goes on
  void showSearch(const zw::BreakRun::View& view);
  void showStage();  // the stage and the seconds since the start
  QString word(const zw::BreakOutcome& outcome) const;
  void finish(std::optional<zw::BreakRun::Result> ran);
  void showLeaders(const std::vector<zw::BreakLeader>& leaders);
  void showOnCylinder(const std::string& order, zw::ShiftCode shiftCode);
  void setSearching(bool searching);

  zw::CylinderPort& cylinder_;

  QPlainTextEdit* cipherText_ = nullptr;
  QLineEdit* words_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* letterCount_ = nullptr;  // how many letters, and whether that is enough
  QLabel* status_ = nullptr;       // the stage, then the outcome
  QLabel* growing_ = nullptr;      // the order of a search growing place by place, and the first line so far
  QTreeWidget* leaders_ = nullptr;
  QLabel* key_ = nullptr;  // the key found
  QPlainTextEdit* message_ = nullptr;
  QPushButton* copy_ = nullptr;

  std::unique_ptr<LetterReading> reading_;      // of the cipher text's letters, before a search
  PieceWriter* cipherWriter_ = nullptr;         // a long paste into the cipher text; the field's own
  std::unique_ptr<PieceWriter> messageWriter_;  // the message, once a break has ended
  std::unique_ptr<zw::BreakRun> run_;           // while a search goes on
  QTimer frameTimer_;
  QElapsedTimer elapsed_;
  std::optional<zw::BreakStage> stage_;  // as the search last reported it
  std::string head_;                     // the first lines of the cipher text's letters, A..Z, as many as are shown
  std::size_t letterTotal_ = 0;          // and how many it has
  std::vector<zw::BreakLeader> shownLeaders_;
  std::string shownOrder_;  // the key last shown on the cylinder
  zw::ShiftCode shownCode_;
};
