// The analysis window, Kryptoanalyse: the codebreaker's side of the cylinder.
// Its Brechen tab breaks a cipher text of any length on a thread of its own
// (app/break_run.h) and shows the search as it goes: the stage, the best keys
// so far and how well the message reads under each, the message decoded with
// the best of them; the main window's cylinder shows that key with the
// message's first line in the reading row, at most once a frame. At the end
// the key goes into the main window's fields and is decoded there, animated.
// Its Lesen tab ranks the 25 rows of one line, the most readable first, and
// decodes with the row chosen. The window reaches the main window only through
// zw::CylinderPort.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "analysis/breaker.h"
#include "analysis/rows.h"
#include "app/break_run.h"
#include "app/cylinder_port.h"

class MainWindow;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class AnalysisWindow : public QWidget {
  Q_OBJECT

public:
  explicit AnalysisWindow(zw::CylinderPort& cylinder, QWidget* parent = nullptr);
  ~AnalysisWindow() override;  // stops a search that goes on

  void startBreak();  // Ctrl+Return and the start button
  // Escape and the stop button: asks the search to end and returns at once;
  // the window learns of the end at its next frame.
  void stopBreak();
  void rankRows();  // the Lesen tab's rows, afresh from the main window's fields or the typed line

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void buildBreakTab(QWidget* tab);
  void buildReadTab(QWidget* tab);
  void frameTick();  // at most once a frame while a search goes on
  void showSearch(const zw::BreakRun::View& view);
  void showStage();  // the stage and the seconds since the start
  QString word(const zw::BreakOutcome& outcome) const;
  void finish(zw::BreakRun::View view);
  void showLeaders(const std::vector<zw::BreakLeader>& leaders);
  void showOnCylinder(const std::string& order, zw::ShiftCode shiftCode);
  void setSearching(bool searching);
  void decodeChosenRow();
  void writeReadout() const;  // the debug read-out; nothing in a release build

  zw::CylinderPort& cylinder_;
  QTabWidget* tabs_ = nullptr;

  // Brechen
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

  // Lesen
  QLineEdit* line_ = nullptr;
  QLabel* source_ = nullptr;
  QPushButton* rank_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QPushButton* decode_ = nullptr;
  std::string rankedLine_;                 // the letters the rows are of
  std::string rankedOrder_;                // the disk order they were ranked under
  std::vector<zw::RankedRow> rankedRows_;  // as the rows' list shows them

  std::unique_ptr<zw::BreakRun> run_;  // while a search goes on
  bool stopAsked_ = false;             // the user asked the search to end: nothing it finds goes to the main window
  QTimer frameTimer_;
  QElapsedTimer elapsed_;
  zw::BreakStage stage_ = zw::BreakStage::placingWords;
  std::string letters_;  // the cipher text's letters, A..Z
  std::vector<zw::BreakLeader> shownLeaders_;
  std::string shownOrder_;  // the key last shown on the cylinder
  zw::ShiftCode shownCode_;
};

// The analysis window's width at start, in pixels; its height is the main window's.
inline constexpr int kAnalysisWindowWidth = 640;

// Opens the analysis window beside `main` whenever it asks for it (F9), and at
// once when `openNow`; the analysis window closes with the main window. The
// windows are owned by an object that `main` owns.
void attachAnalysisWindow(MainWindow& main, bool openNow);
