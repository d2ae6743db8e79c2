// Sections: helpers; the window and its two tabs; Brechen; Lesen; the read-out; opening.
#include "app/analysis_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "analysis/rows.h"
#include "app/debug_readout.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/letters.h"
#include "model/line_coder.h"
#include "view/fonts.h"

namespace {

constexpr int kControlFontPixels = 12;  // as the main window's controls
constexpr int kShownLines = 40;         // the lines of the message shown while the search goes on
constexpr int kProgressSteps = 1000;
constexpr int kBarRole = Qt::UserRole;  // an item's readability, 0..1

const std::size_t kLine = static_cast<std::size_t>(zw::kDisks);

// The letters A..Z of a text, as zidiriraz-text takes them.
std::string lettersOf(std::string_view text) {
  zw::LetterReader reader;
  std::string letters;
  for (const std::uint8_t letter : reader.read(text)) letters.push_back(static_cast<char>('A' + letter));
  return letters;
}

// The probable words typed, each with a letter, separated by anything that is no letter.
std::vector<std::string> wordsOf(const QString& text) {
  std::vector<std::string> words;
  for (const QString& piece : text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
    std::string word = lettersOf(piece.toStdString());
    if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

// The first `lines` lines of `letters` decoded with the key, as decoding
// writes them, with '…' when there are more.
// A code as the window shows it: as the main window's field holds it once
// the code is decoded with there.
QString codeText(zw::ShiftCode code) { return QString::number(code.signedFor(zw::Mode::decode)); }

std::string decoded(const std::string& order, zw::ShiftCode shiftCode, const std::string& letters, std::size_t lines) {
  const std::string_view shown = std::string_view(letters).substr(0, lines * kLine);
  std::string text = zw::codeText(order, shiftCode, zw::Mode::decode, shown);
  if (shown.size() < letters.size()) text += "…\n";
  return text;
}

// A partial order completed for the picture: the places not decided get the
// disks not used yet, in their order.
std::string completed(std::string order) {
  std::string unused;
  for (const char disk : zw::kDefaultDiskOrder) {
    if (order.find(disk) == std::string::npos) unused.push_back(disk);
  }
  std::size_t next = 0;
  for (char& c : order) {
    if (c == zw::kUnknownDisk && next < unused.size()) c = unused[next++];
  }
  return order;
}

QString seconds(const QElapsedTimer& timer) {
  const qint64 tenths = (timer.elapsed() + 50) / 100;
  return QStringLiteral("%1%2%3").arg(tenths / 10).arg(AnalysisWindow::tr(",", "decimal separator")).arg(tenths % 10);
}

QFont fixedFont() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(kControlFontPixels + 1);
  return f;
}

// A bar of how readable a row reads, behind the cell's text.
class BarDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const double value = std::clamp(index.data(kBarRole).toDouble(), 0.0, 1.0);
    QRect bar = option.rect.adjusted(2, 3, -2, -3);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    bar.setWidth(static_cast<int>(bar.width() * value));
    painter->fillRect(bar.adjusted(1, 1, -1, -1), QColor(0x4c, 0x9a, 0x2a));
    painter->restore();
  }
};

QTreeWidget* table(const QStringList& headers, int barColumn, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setHeaderLabels(headers);
  tree->setItemDelegateForColumn(barColumn, new BarDelegate(tree));
  tree->header()->setStretchLastSection(true);
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree->header()->setSectionResizeMode(barColumn, QHeaderView::Stretch);
  return tree;
}

QTreeWidgetItem* row(QTreeWidget* tree, const QStringList& texts, double bar) {
  auto* item = new QTreeWidgetItem(tree, texts);
  const int barColumn = static_cast<int>(texts.size()) - 1;
  item->setData(barColumn, kBarRole, bar);
  item->setText(barColumn, QStringLiteral("%1 %").arg(static_cast<int>(bar * 100 + 0.5)));
  item->setForeground(barColumn, Qt::transparent);  // for the accessible name and copying, not for the eye
  for (int column = 0; column < barColumn; ++column) item->setFont(column, fixedFont());
  return item;
}

}  // namespace

AnalysisWindow::AnalysisWindow(zw::CylinderPort& cylinder, QWidget* parent) : QWidget(parent), cylinder_(cylinder) {
  registerResources();
  setObjectName(QStringLiteral("analysisWindow"));
  setWindowTitle(tr("Kryptoanalyse – %1").arg(kTitle));
  setFont(zw::font(kControlFontPixels));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window's close ends the program

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  auto* breakTab = new QWidget(tabs_);
  auto* readTab = new QWidget(tabs_);
  buildBreakTab(breakTab);
  buildReadTab(readTab);
  tabs_->addTab(breakTab, tr("Brechen"));
  tabs_->addTab(readTab, tr("Lesen"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);

  // Ctrl+Return starts wherever the focus is in the window, the cipher text too.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
      tabs_->setCurrentIndex(0);
      startBreak();
    });
  }
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &AnalysisWindow::stopBreak);
  frameTimer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(zw::kFrameHold));
  connect(&frameTimer_, &QTimer::timeout, this, &AnalysisWindow::frameTick);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) rankRows();
  });
  resize(kAnalysisWindowWidth, 671);
  setSearching(false);
}

AnalysisWindow::~AnalysisWindow() {
  if (run_) run_->stop();
}

void AnalysisWindow::buildBreakTab(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  auto* cipherLabel = new QLabel(tr("&Geheimtext, beliebig lang:"), tab);
  cipherLabel->setObjectName(QStringLiteral("cipherLabel"));
  cipherText_ = new QPlainTextEdit(tab);
  cipherText_->setObjectName(QStringLiteral("cipherText"));
  cipherText_->setFont(fixedFont());
  cipherText_->setTabChangesFocus(true);
  cipherText_->setAccessibleName(tr("Geheimtext"));
  cipherLabel->setBuddy(cipherText_);
  auto* wordsLabel = new QLabel(tr("&Wahrscheinliche Wörter:"), tab);
  wordsLabel->setObjectName(QStringLiteral("wordsLabel"));
  words_ = new QLineEdit(tab);
  words_->setObjectName(QStringLiteral("words"));
  words_->setPlaceholderText(tr("durch Leerzeichen getrennt, oder keins"));
  wordsLabel->setBuddy(words_);
  start_ = new QPushButton(tr("Brechen (Strg+Eingabe)"), tab);
  start_->setObjectName(QStringLiteral("start"));
  stop_ = new QPushButton(tr("Anhalten (Esc)"), tab);
  stop_->setObjectName(QStringLiteral("stop"));
  progress_ = new QProgressBar(tab);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  letterCount_ = new QLabel(tab);
  letterCount_->setObjectName(QStringLiteral("letterCount"));
  letterCount_->setWordWrap(true);
  status_ = new QLabel(tab);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  growing_ = new QLabel(tab);
  growing_->setObjectName(QStringLiteral("growing"));
  growing_->setFont(fixedFont());
  growing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* leadersLabel = new QLabel(tr("Die besten Schlüssel bisher:"), tab);
  leadersLabel->setObjectName(QStringLiteral("leadersLabel"));
  leaders_ = table({tr("Scheibenreihenfolge"), tr("Kode"), tr("Lesbarkeit")}, 2, tab);
  leaders_->setObjectName(QStringLiteral("leaders"));
  leaders_->setFixedHeight((static_cast<int>(zw::kLeaders) + 1) * QFontMetrics(fixedFont()).height() +
                           24);  // the header and every leader
  key_ = new QLabel(tab);
  key_->setObjectName(QStringLiteral("key"));
  key_->setFont(fixedFont());
  key_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* messageLabel = new QLabel(tr("Die &Nachricht (. wo keine Scheibe feststeht):"), tab);
  messageLabel->setObjectName(QStringLiteral("messageLabel"));
  message_ = new QPlainTextEdit(tab);
  message_->setObjectName(QStringLiteral("message"));
  message_->setReadOnly(true);
  message_->setFont(fixedFont());
  message_->setTabChangesFocus(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  message_->setAccessibleName(tr("Nachricht"));
  messageLabel->setBuddy(message_);
  copy_ = new QPushButton(tr("&Kopieren"), tab);
  copy_->setObjectName(QStringLiteral("copy"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch();
  auto* messageHead = new QHBoxLayout;
  messageHead->addWidget(messageLabel);
  messageHead->addStretch();
  messageHead->addWidget(copy_);
  int r = 0;
  grid->addWidget(cipherLabel, r++, 0, 1, 2);
  grid->addWidget(cipherText_, r++, 0, 1, 2);
  grid->addWidget(wordsLabel, r, 0);
  grid->addWidget(words_, r++, 1);
  grid->addLayout(buttons, r++, 0, 1, 2);
  grid->addWidget(progress_, r++, 0, 1, 2);
  grid->addWidget(letterCount_, r++, 0, 1, 2);
  grid->addWidget(status_, r++, 0, 1, 2);
  grid->addWidget(growing_, r++, 0, 1, 2);
  grid->addWidget(leadersLabel, r++, 0, 1, 2);
  grid->addWidget(leaders_, r++, 0, 1, 2);
  grid->addWidget(key_, r++, 0, 1, 2);
  grid->addLayout(messageHead, r++, 0, 1, 2);
  grid->addWidget(message_, r++, 0, 1, 2);
  grid->setRowStretch(1, 1);
  grid->setRowStretch(r - 1, 2);

  connect(start_, &QPushButton::clicked, this, &AnalysisWindow::startBreak);
  connect(stop_, &QPushButton::clicked, this, &AnalysisWindow::stopBreak);
  connect(copy_, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(message_->toPlainText()); });
  // A leader chosen goes into the main window as the key found at the end does.
  connect(leaders_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int index = leaders_->indexOfTopLevelItem(item);
    if (index < 0 || static_cast<std::size_t>(index) >= shownLeaders_.size() || letters_.empty()) return;
    const zw::BreakLeader& leader = shownLeaders_[static_cast<std::size_t>(index)];
    cylinder_.decode(leader.order, leader.shiftCode, letters_.substr(0, kLine));
  });
}

void AnalysisWindow::buildReadTab(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  auto* lineLabel = new QLabel(tr("&Zeile:"), tab);
  lineLabel->setObjectName(QStringLiteral("lineLabel"));
  line_ = new QLineEdit(tab);
  line_->setObjectName(QStringLiteral("line"));
  line_->setFont(fixedFont());
  line_->setPlaceholderText(tr("leer: die Geheimnachricht des Hauptfensters"));
  lineLabel->setBuddy(line_);
  rank_ = new QPushButton(tr("&Neu lesen"), tab);
  rank_->setObjectName(QStringLiteral("rank"));
  source_ = new QLabel(tab);
  source_->setObjectName(QStringLiteral("source"));
  source_->setWordWrap(true);
  rows_ = table({tr("Kode"), tr("Zeile"), tr("Lesbarkeit")}, 2, tab);
  rows_->setObjectName(QStringLiteral("rows"));
  decode_ = new QPushButton(tr("Im Hauptfenster &dekodieren"), tab);
  decode_->setObjectName(QStringLiteral("decodeRow"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(decode_);
  grid->addWidget(lineLabel, 0, 0);
  grid->addWidget(line_, 0, 1);
  grid->addWidget(rank_, 0, 2);
  grid->addWidget(source_, 1, 0, 1, 3);
  grid->addWidget(rows_, 2, 0, 1, 3);
  grid->addLayout(bottom, 3, 0, 1, 3);

  connect(rank_, &QPushButton::clicked, this, &AnalysisWindow::rankRows);
  connect(line_, &QLineEdit::textChanged, this, &AnalysisWindow::rankRows);
  connect(rows_, &QTreeWidget::itemActivated, this, &AnalysisWindow::decodeChosenRow);
  connect(decode_, &QPushButton::clicked, this, &AnalysisWindow::decodeChosenRow);
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (tabs_->currentIndex() == 0) cipherText_->setFocus();
  writeReadout();
}

// Closing never waits for the search: it is asked to end, and its thread is
// joined once it has (at the latest when the window is destroyed).
void AnalysisWindow::closeEvent(QCloseEvent* event) {
  stopBreak();
  cylinder_.endShowing();
  event->accept();
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  writeReadout();
}

// --- Brechen --------------------------------------------------------------------------------

void AnalysisWindow::startBreak() {
  if (run_) return;
  letters_ = lettersOf(cipherText_->toPlainText().toStdString());
  const std::vector<std::string> words = wordsOf(words_->text());
  leaders_->clear();
  shownLeaders_.clear();
  shownOrder_.clear();
  message_->clear();
  key_->clear();
  growing_->clear();
  progress_->setValue(0);
  if (letters_.empty()) {
    letterCount_->clear();
    status_->setText(tr("Der Geheimtext hat keinen Buchstaben A bis Z: es gibt nichts zu brechen."));
    writeReadout();
    return;
  }
  const std::size_t needed = words.empty() ? zw::kLettersToBreakAlone : zw::kLettersToBreakWithWord;
  const int count = static_cast<int>(std::min<std::size_t>(letters_.size(), INT32_MAX));
  if (letters_.size() < needed) {
    letterCount_->setText((words.empty()
                               ? tr("Zu kurz zum Brechen: die Nachricht hat %n Buchstaben; sie bräuchte etwa %1, oder "
                                    "etwa %2 mit einem wahrscheinlichen Wort von sechs Buchstaben oder mehr.",
                                    nullptr, count)
                                     .arg(zw::kLettersToBreakAlone)
                                     .arg(zw::kLettersToBreakWithWord)
                               : tr("Zu kurz zum Brechen: die Nachricht hat %n Buchstaben; mit einem wahrscheinlichen "
                                    "Wort bräuchte sie etwa %1.",
                                    nullptr, count)
                                     .arg(zw::kLettersToBreakWithWord)) +
                          ' ' + tr("Was sie nicht entscheidet, bleibt offen."));
  } else {
    letterCount_->setText(tr("Die Nachricht hat %n Buchstaben.", nullptr, count));
  }
  status_->setText(tr("Die Suche beginnt …"));
  elapsed_.start();
  stopAsked_ = false;
  stage_ = words.empty() ? zw::BreakStage::quickSearch : zw::BreakStage::placingWords;
  run_ = std::make_unique<zw::BreakRun>(letters_, words, 1);
  setSearching(true);
  frameTimer_.start();
  writeReadout();
}

void AnalysisWindow::stopBreak() {
  if (!run_ || stopAsked_) return;
  stopAsked_ = true;
  run_->requestStop();
  stop_->setEnabled(false);
  cylinder_.endShowing();
  status_->setText(tr("Die Suche hält an …"));
  frameTick();  // a search that has ended already shows so at once
}

void AnalysisWindow::frameTick() {
  if (!run_) return;
  std::optional<zw::BreakRun::View> view = run_->changes();
  if (!view) {
    // The clock goes on while the search is quiet: it has not hung.
    if (!stopAsked_) showStage();
    return;
  }
  if (view->finished) {
    finish(std::move(*view));
  } else if (!stopAsked_) {
    showSearch(*view);
  }
  writeReadout();
}

namespace {

QString stageName(zw::BreakStage stage) {
  switch (stage) {
    case zw::BreakStage::placingWords: return AnalysisWindow::tr("Die Wörter werden gesetzt");
    case zw::BreakStage::quickSearch: return AnalysisWindow::tr("Schnelle Suche unter jedem Kode");
    case zw::BreakStage::wideSearch: return AnalysisWindow::tr("Breite Suche von den besten Anfängen");
    case zw::BreakStage::polishing: return AnalysisWindow::tr("Scheiben werden getauscht, solange es besser liest");
    case zw::BreakStage::settling: return AnalysisWindow::tr("Wie sicher steht jede Stelle?");
  }
  return {};
}

}  // namespace

void AnalysisWindow::showSearch(const zw::BreakRun::View& view) {
  progress_->setValue(static_cast<int>(view.progress.done * kProgressSteps));
  stage_ = view.progress.stage;
  showStage();
  if (view.growing) {
    growing_->setText(QString::fromStdString(view.growing->order + "  " + view.growing->firstLine));
  }
  if (view.leaders.empty()) {
    if (view.growing) showOnCylinder(completed(view.growing->order), view.growing->shiftCode);
    return;
  }
  const bool changed = view.leaders.size() != shownLeaders_.size() ||
                       !std::equal(view.leaders.begin(), view.leaders.end(), shownLeaders_.begin(),
                                   [](const zw::BreakLeader& a, const zw::BreakLeader& b) {
                                     return a.order == b.order && a.shiftCode == b.shiftCode;
                                   });
  if (!changed) return;
  showLeaders(view.leaders);
  const zw::BreakLeader& best = view.leaders.front();
  message_->setPlainText(QString::fromStdString(decoded(best.order, best.shiftCode, letters_, kShownLines)));
  showOnCylinder(best.order, best.shiftCode);
}

void AnalysisWindow::showStage() {
  const QString text = tr("%1 … (%2 s)").arg(stageName(stage_), seconds(elapsed_));
  if (status_->text() != text) status_->setText(text);
}

void AnalysisWindow::showLeaders(const std::vector<zw::BreakLeader>& leaders) {
  shownLeaders_ = leaders;
  leaders_->clear();
  for (const zw::BreakLeader& leader : leaders) {
    row(leaders_, {QString::fromStdString(leader.order), codeText(leader.shiftCode), QString()}, leader.readability);
  }
}

// The key on the main window's cylinder, the message's first line decoded
// with it in the reading row; once for each key.
void AnalysisWindow::showOnCylinder(const std::string& order, zw::ShiftCode shiftCode) {
  if (order == shownOrder_ && shiftCode == shownCode_) return;
  shownOrder_ = order;
  shownCode_ = shiftCode;
  std::string line = zw::codeText(order, shiftCode, zw::Mode::decode, std::string_view(letters_).substr(0, kLine));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  cylinder_.showKey(order, shiftCode, line);
}

// The word an outcome names, as the words field gives it to the search.
QString AnalysisWindow::word(const zw::BreakOutcome& outcome) const {
  const std::vector<std::string> words = wordsOf(words_->text());
  return outcome.word < words.size() ? QString::fromStdString(words[outcome.word]) : QString();
}

void AnalysisWindow::finish(zw::BreakRun::View view) {
  frameTimer_.stop();
  run_.reset();
  setSearching(false);
  const QString time = seconds(elapsed_);
  const zw::BreakOutcome& outcome = view.outcome;
  if (!view.error.empty() && !stopAsked_) {
    cylinder_.endShowing();
    status_->setText(tr("Die Suche brach ab: %1").arg(QString::fromStdString(view.error)));
    return;
  }
  // A search that found its key just as it was asked to stop counts as stopped.
  switch (stopAsked_ ? zw::BreakStatus::stopped : outcome.status) {
    case zw::BreakStatus::stopped:
      cylinder_.endShowing();
      status_->setText(tr("Angehalten nach %1 s.").arg(time));
      return;
    case zw::BreakStatus::wordStandsNowhere:
      cylinder_.endShowing();
      status_->setText(tr("Das Wort %1 steht unter keinem Schlüssel irgendwo in der Nachricht.").arg(word(outcome)));
      return;
    case zw::BreakStatus::wordLongerThanMessage:
      cylinder_.endShowing();
      status_->setText(tr("Das Wort %1 hat mehr Buchstaben als die Nachricht.").arg(word(outcome)));
      return;
    case zw::BreakStatus::wordsNeverStandTogether:
      cylinder_.endShowing();
      status_->setText(tr("Jedes Wort steht irgendwo, aber nie alle unter einem Schlüssel."));
      return;
    case zw::BreakStatus::broken: break;
  }
  progress_->setValue(kProgressSteps);
  growing_->clear();
  if (outcome.results.empty()) {
    cylinder_.endShowing();
    status_->setText(tr("Nach %1 s: kein Schlüssel.").arg(time));
    return;
  }
  const zw::BreakResult& result = outcome.results.front();
  const QString code = result.codeSettled ? codeText(result.shiftCode) : QStringLiteral("?");
  key_->setText(tr("Scheibenreihenfolge %1   Verschiebungskode %2").arg(QString::fromStdString(result.order), code));
  message_->setPlainText(QString::fromStdString(zw::decodedMessage(letters_, result)));
  const bool whole = result.codeSettled && result.order.find(zw::kUnknownDisk) == std::string::npos;
  if (whole) {
    status_->setText(tr("Gebrochen in %1 s. Das Hauptfenster dekodiert die erste Zeile mit dem Schlüssel; "
                        "Strg+Z nimmt ihn dort zurück.")
                         .arg(time));
    cylinder_.decode(result.order, result.shiftCode, letters_.substr(0, kLine));
  } else {
    cylinder_.endShowing();
    status_->setText(tr("Nach %1 s: nicht jede Stelle steht fest (? im Schlüssel, . in der Nachricht). "
                        "Das Hauptfenster bleibt, wie es war.")
                         .arg(time));
  }
}

void AnalysisWindow::setSearching(bool searching) {
  start_->setEnabled(!searching);
  stop_->setEnabled(searching);
  cipherText_->setReadOnly(searching);
  words_->setReadOnly(searching);
}

// --- Lesen ----------------------------------------------------------------------------------

void AnalysisWindow::rankRows() {
  const bool typed = !line_->text().isEmpty();
  const std::string text = typed ? line_->text().toStdString() : cylinder_.secretMessage();
  rankedLine_ = lettersOf(text).substr(0, kLine);
  rankedOrder_ = cylinder_.diskOrder();
  rows_->clear();
  rankedRows_.clear();
  if (rankedLine_.empty()) {
    source_->setText(typed ? tr("Die Zeile hat keinen Buchstaben A bis Z.")
                           : tr("Die Geheimnachricht des Hauptfensters ist leer: tippe eine Zeile ein."));
  } else {
    source_->setText(tr("Die 25 Zeilen von %1 unter der Scheibenreihenfolge %2, die lesbarste zuerst. "
                        "Eine gewählte Zeile dekodiert das Hauptfenster.")
                         .arg(QString::fromStdString(rankedLine_), QString::fromStdString(rankedOrder_)));
    rankedRows_ = zw::RowRanker(rankedOrder_).rank(rankedLine_);
    for (const zw::RankedRow& ranked : rankedRows_) {
      row(rows_, {codeText(ranked.shiftCode), QString::fromStdString(ranked.row), QString()}, ranked.readability());
    }
    rows_->setCurrentItem(rows_->topLevelItem(0));
  }
  decode_->setEnabled(!rankedLine_.empty());
  writeReadout();
}

void AnalysisWindow::decodeChosenRow() {
  const int index = rows_->indexOfTopLevelItem(rows_->currentItem());
  if (index < 0 || static_cast<std::size_t>(index) >= rankedRows_.size() || rankedLine_.empty()) return;
  const zw::ShiftCode code = rankedRows_[static_cast<std::size_t>(index)].shiftCode;
  // The order the rows were ranked under is the one the main window draws with,
  // unless its field changed since; then it goes in as well.
  const std::string order = cylinder_.diskOrder() == rankedOrder_ ? std::string() : rankedOrder_;
  cylinder_.decode(order, code, rankedLine_);
}

// --- The read-out ----------------------------------------------------------------------------

void AnalysisWindow::writeReadout() const {
  QStringList items;
  items << QStringLiteral("searching=%1").arg(run_ ? 1 : 0) << QStringLiteral("visible=%1").arg(isVisible() ? 1 : 0)
        << QStringLiteral("progress=%1").arg(progress_->value())
        << QStringLiteral("leaders=%1").arg(leaders_->topLevelItemCount())
        << QStringLiteral("rows=%1").arg(rows_->topLevelItemCount());
  for (const QLabel* label : {letterCount_, status_, key_, source_}) {
    items << label->objectName() + '=' + QString(label->text()).replace(' ', '_');
  }
  writeAnalysisReadout(items.join(' '));
}

// --- Opening --------------------------------------------------------------------------------

namespace {

// Owned by the main window: the analysis window, made on first request.
class AnalysisOpener : public QObject {
public:
  explicit AnalysisOpener(MainWindow& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("analysisOpener"));
    connect(&main, &MainWindow::analysisRequested, this, &AnalysisOpener::open);
    connect(&main, &MainWindow::closed, this, [this] {
      if (window_) window_->close();
    });
  }

  void open() {
    if (!window_) {
      window_ = std::make_unique<AnalysisWindow>(main_.cylinder());
      place();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
  }

private:
  // Beside the main window where the screen has room, to its right first;
  // else at the screen's right edge, over it.
  void place() {
    const QScreen* screen = main_.screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QRect beside = main_.frameGeometry();
    const QSize size = window_->size().boundedTo(available.size());
    window_->resize(size);
    const int top =
        std::clamp(beside.top(), available.top(), std::max(available.top(), available.bottom() - size.height()));
    int left = available.right() + 1 - size.width();
    if (beside.right() + 1 + size.width() <= available.right() + 1) {
      left = beside.right() + 1;
    } else if (beside.left() - size.width() >= available.left()) {
      left = beside.left() - size.width();
    }
    window_->move(left, top);
  }

  MainWindow& main_;
  std::unique_ptr<AnalysisWindow> window_;
};

}  // namespace

void attachAnalysisWindow(MainWindow& main, bool openNow) {
  auto* opener = new AnalysisOpener(main);
  if (openNow) opener->open();
}
