// Sections: helpers; the tab; starting and stopping; the search as it goes; the end.
#include "app/break_tab.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <limits>

#include "app/analysis_parts.h"
#include "app/text_pieces.h"
#include "model/cylinder.h"
#include "model/line_coder.h"
#include "turning/drive.h"

namespace {

constexpr std::size_t kShownCodes = 25;  // the codes of the first lines shown beside the order
constexpr int kShownLines = 40;          // the lines of the message shown while the search goes on
constexpr int kProgressSteps = 1000;
// The cipher text and the message at their smallest: small enough that the
// window fits over the main window's picture where the screen has no room
// beside it.
constexpr int kLeastLines = 2;

// The probable words typed, each with a letter, separated by anything that is no letter.
std::vector<std::string> wordsOf(const QString& text) {
  std::vector<std::string> words;
  for (const QString& piece : text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
    std::string word = piece.toStdString();
    if (!lettersOf(word).empty()) words.push_back(std::move(word));
  }
  return words;
}

// Codes as the main window's field holds each once decoded with, commas
// between, '?' for each not settled (`settled` empty: all are).
QString codesText(const zw::LineCodes& codes, const std::vector<bool>& settled, QStringView separator = u",",
                  std::size_t most = std::numeric_limits<std::size_t>::max()) {
  QStringList texts;
  for (std::size_t i = 0; i < std::min(codes.size(), most); ++i) {
    const bool known = settled.empty() || (i < settled.size() && settled[i]);
    texts << (known ? QString::number(codes[i].signedFor(zw::Mode::decode)) : QStringLiteral("?"));
  }
  if (codes.size() > most) texts << QStringLiteral("…");
  return texts.join(separator);
}

// An order as a label shows it: a set's disk numbers with a blank after each
// comma, so that the label can wrap the order of many disks instead of
// widening the window past the screen. Typed back, it reads as the same order.
QString shownOrder(const std::string& order) {
  return QString::fromStdString(order).replace(QLatin1Char(','), QLatin1String(", "));
}

// The first lines of a message decoded with the key, as decoding writes
// them, with '…' when the message has more.
std::string decoded(const zw::DiskSet& set, const std::string& order, const zw::LineCodes& codes,
                    const std::string& head, std::size_t letters) {
  std::string text = decodedLines(set, order, codes, head);
  if (head.size() < letters) text += "…\n";
  return text;
}

// The cipher text: a long paste goes in a piece at a time.
class CipherTextField : public QPlainTextEdit {
public:
  explicit CipherTextField(QWidget* parent) : QPlainTextEdit(parent), writer_(*this) {}
  PieceWriter& writer() { return writer_; }

protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (source->hasText()) {
      writer_.write(source->text(), PieceWriter::Where::selection);
    } else {
      QPlainTextEdit::insertFromMimeData(source);
    }
  }

private:
  PieceWriter writer_;
};

QString seconds(const QElapsedTimer& timer) {
  const qint64 tenths = (timer.elapsed() + 50) / 100;
  return QStringLiteral("%1%2%3").arg(tenths / 10).arg(BreakTab::tr(",", "decimal separator")).arg(tenths % 10);
}

}  // namespace

BreakTab::BreakTab(zw::CylinderPort& cylinder, QWidget* parent) : QWidget(parent), cylinder_(cylinder) {
  auto* grid = new QGridLayout(this);
  auto* cipherLabel = new QLabel(tr("&Geheimtext, beliebig lang:"), this);
  cipherLabel->setObjectName(QStringLiteral("cipherLabel"));
  auto* cipherText = new CipherTextField(this);
  cipherText_ = cipherText;
  cipherText_->setObjectName(QStringLiteral("cipherText"));
  cipherText_->setFont(fixedFont());
  cipherText_->setTabChangesFocus(true);
  setLeastLines(cipherText_, kLeastLines);
  cipherText_->setAccessibleName(tr("Geheimtext"));
  cipherLabel->setBuddy(cipherText_);
  auto* wordsLabel = new QLabel(tr("&Wahrscheinliche Wörter:"), this);
  wordsLabel->setObjectName(QStringLiteral("wordsLabel"));
  words_ = new QLineEdit(this);
  words_->setObjectName(QStringLiteral("words"));
  words_->setPlaceholderText(tr("durch Leerzeichen getrennt, oder keins"));
  wordsLabel->setBuddy(words_);
  start_ = new QPushButton(tr("Brechen (Strg+Eingabe)"), this);
  start_->setObjectName(QStringLiteral("start"));
  stop_ = new QPushButton(tr("Anhalten (Esc)"), this);
  stop_->setObjectName(QStringLiteral("stop"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  letterCount_ = new QLabel(this);
  letterCount_->setObjectName(QStringLiteral("letterCount"));
  letterCount_->setWordWrap(true);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  growing_ = new QLabel(this);
  growing_->setObjectName(QStringLiteral("growing"));
  growing_->setFont(fixedFont());
  growing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  growing_->setWordWrap(true);
  auto* leadersLabel = new QLabel(tr("Die besten Schlüssel bisher:"), this);
  leadersLabel->setObjectName(QStringLiteral("leadersLabel"));
  leaders_ = readabilityTable({tr("Scheibenreihenfolge"), tr("Kode"), tr("Lesbarkeit")}, 2, this);
  leaders_->setObjectName(QStringLiteral("leaders"));
  leaders_->setFixedHeight((static_cast<int>(zw::kLeaders) + 1) * QFontMetrics(fixedFont()).height() +
                           24);  // the header and every leader
  key_ = new QLabel(this);
  key_->setObjectName(QStringLiteral("key"));
  key_->setFont(fixedFont());
  key_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  key_->setWordWrap(true);
  auto* messageLabel = new QLabel(tr("Die &Nachricht (. wo keine Scheibe feststeht):"), this);
  messageLabel->setObjectName(QStringLiteral("messageLabel"));
  message_ = new QPlainTextEdit(this);
  message_->setObjectName(QStringLiteral("message"));
  message_->setReadOnly(true);
  message_->setFont(fixedFont());
  message_->setTabChangesFocus(true);
  setLeastLines(message_, kLeastLines);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  message_->setAccessibleName(tr("Nachricht"));
  messageLabel->setBuddy(message_);
  copy_ = new QPushButton(tr("&Kopieren"), this);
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

  connect(start_, &QPushButton::clicked, this, &BreakTab::startBreak);
  connect(stop_, &QPushButton::clicked, this, &BreakTab::stopBreak);
  // While a long message is still being written, the whole of it.
  connect(copy_, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(messageWriter_->writing() ? messageWriter_->text() : message_->toPlainText());
  });
  reading_ = std::make_unique<LetterReading>(*cipherText_);
  cipherWriter_ = &cipherText->writer();
  messageWriter_ = std::make_unique<PieceWriter>(*message_);
  connect(cipherWriter_, &PieceWriter::writingChanged, this,
          [this](bool writing) { start_->setEnabled(!writing && !searching()); });
  // A leader chosen goes into the main window as the key found at the end does.
  connect(leaders_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int index = leaders_->indexOfTopLevelItem(item);
    if (index < 0 || static_cast<std::size_t>(index) >= shownLeaders_.size() || head_.empty()) return;
    const zw::BreakLeader& leader = shownLeaders_[static_cast<std::size_t>(index)];
    cylinder_.decode(leader.order, leader.codes.front(), head_.substr(0, lineLength(cylinder_.diskSet())));
  });
  frameTimer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(zw::kFrameHold));
  connect(&frameTimer_, &QTimer::timeout, this, &BreakTab::frameTick);
  setSearching(false);
}

BreakTab::~BreakTab() { cylinder_.endShowing(); }

void BreakTab::focusCipherText() { cipherText_->setFocus(); }

bool BreakTab::searching() const { return run_ != nullptr || reading_->reading(); }

QStringList BreakTab::readout() const {
  QStringList items;
  items << QStringLiteral("searching=%1").arg(searching() ? 1 : 0)
        << QStringLiteral("progress=%1").arg(progress_->value())
        << QStringLiteral("leaders=%1").arg(leaders_->topLevelItemCount());
  for (const QLabel* label : {letterCount_, status_, key_}) {
    items << label->objectName() + '=' + QString(label->text()).replace(' ', '_');
  }
  return items;
}

// --- Starting and stopping -----------------------------------------------------------------------

// The letters are read first, a piece a frame when the text is long; the
// search begins once they are all read.
void BreakTab::startBreak() {
  if (searching() || cipherWriter_->writing()) return;
  messageWriter_->cancel();
  leaders_->clear();
  shownLeaders_.clear();
  shownOrder_.clear();
  message_->clear();
  key_->clear();
  growing_->clear();
  progress_->setValue(0);
  elapsed_.start();
  setSearching(true);
  reading_->start([this](std::string letters) { search(std::move(letters)); });
}

void BreakTab::search(std::string letters) {
  const zw::DiskSet& set = cylinder_.diskSet();
  letters = lettersOf(letters, set);
  letterTotal_ = letters.size();
  head_ = letters.substr(0, kShownLines * lineLength(set));
  const std::vector<std::string> typed = wordsOf(words_->text());
  zw::ProbableWords words = zw::probableWords(typed);
  if (letters.empty()) {
    setSearching(false);
    letterCount_->clear();
    status_->setText(tr("Der Geheimtext hat keinen Buchstaben A bis Z: es gibt nichts zu brechen."));
    emit changed();
    return;
  }
  const std::size_t needed = words.empty() ? zw::kLettersToBreakAlone : zw::kLettersToBreakWithWord;
  const int count = static_cast<int>(std::min<std::size_t>(letters.size(), INT32_MAX));
  if (letters.size() < needed) {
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
  if (words.fault == zw::ProbableWords::Fault::tooMany) {
    setSearching(false);
    status_->setText(tr("Höchstens %1 verschiedene wahrscheinliche Wörter, bitte; hier sind es %2.")
                         .arg(zw::kMostWords)
                         .arg(words.letters.size()));
    emit changed();
    return;
  }
  status_->setText(tr("Die Suche beginnt …"));
  stage_.reset();
  run_ = std::make_unique<zw::BreakRun>(std::move(letters),
                                        zw::BreakRequest{std::move(words), 1, zw::LineRows::decide, &set});
  frameTimer_.start();
  emit changed();
}

void BreakTab::stopBreak() {
  if (reading_->reading()) {
    reading_->cancel();
    setSearching(false);
    status_->setText(tr("Angehalten nach %1 s.").arg(seconds(elapsed_)));
    emit changed();
    return;
  }
  if (!run_ || run_->stoppedQuietly()) return;
  run_->stopQuietly();
  stop_->setEnabled(false);
  cylinder_.endShowing();
  status_->setText(tr("Die Suche hält an …"));
  frameTick();  // a search that has ended already shows so at once
}

// --- The search as it goes -----------------------------------------------------------------------

void BreakTab::frameTick() {
  if (!run_) return;
  std::optional<zw::BreakRun::View> view = run_->changes();
  if (!view) {
    // The clock goes on while the search is quiet: it has not hung.
    if (!run_->stoppedQuietly()) showStage();
    return;
  }
  if (view->finished) {
    finish(std::move(view->result));
  } else {
    showSearch(*view);
  }
  emit changed();
}

namespace {

QString stageName(zw::BreakStage stage) {
  switch (stage) {
    case zw::BreakStage::placingWords: return BreakTab::tr("Die Wörter werden gesetzt");
    case zw::BreakStage::quickSearch: return BreakTab::tr("Schnelle Suche unter jedem Kode");
    case zw::BreakStage::wideSearch: return BreakTab::tr("Breite Suche von den besten Anfängen");
    case zw::BreakStage::perLineSearch: return BreakTab::tr("Suche mit einer eigenen Reihe für jede Zeile");
    case zw::BreakStage::polishing: return BreakTab::tr("Scheiben werden getauscht, solange es besser liest");
    case zw::BreakStage::settling: return BreakTab::tr("Wie sicher steht jede Stelle?");
  }
  return {};
}

}  // namespace

void BreakTab::showSearch(const zw::BreakRun::View& view) {
  progress_->setValue(static_cast<int>(view.progress.done * kProgressSteps));
  stage_ = view.progress.stage;
  showStage();
  if (view.growing) {
    growing_->setText(shownOrder(view.growing->order) + QLatin1String("  ") +
                      QString::fromStdString(view.growing->firstLine));
  }
  if (view.leaders.empty()) {
    if (view.growing) showOnCylinder(completedOrder(cylinder_.diskSet(), view.growing->order), view.growing->shiftCode);
    return;
  }
  const bool changed = view.leaders.size() != shownLeaders_.size() ||
                       !std::equal(view.leaders.begin(), view.leaders.end(), shownLeaders_.begin(),
                                   [](const zw::BreakLeader& a, const zw::BreakLeader& b) {
                                     return a.order == b.order && a.codes == b.codes;
                                   });
  if (!changed) return;
  showLeaders(view.leaders);
  const zw::BreakLeader& best = view.leaders.front();
  message_->setPlainText(
      QString::fromStdString(decoded(cylinder_.diskSet(), best.order, best.codes, head_, letterTotal_)));
  showOnCylinder(best.order, best.codes.front());
}

void BreakTab::showStage() {
  const QString text = tr("%1 … (%2 s)").arg(stage_ ? stageName(*stage_) : tr("Die Suche beginnt"), seconds(elapsed_));
  if (status_->text() != text) status_->setText(text);
}

void BreakTab::showLeaders(const std::vector<zw::BreakLeader>& leaders) {
  shownLeaders_ = leaders;
  leaders_->clear();
  for (const zw::BreakLeader& leader : leaders) {
    addReadabilityRow(leaders_, {QString::fromStdString(leader.order), codesText(leader.codes, {}), QString()},
                      leader.readability);
  }
}

// The key on the main window's cylinder, the message's first line decoded
// with it in the reading row; once for each key.
void BreakTab::showOnCylinder(const std::string& order, zw::ShiftCode shiftCode) {
  if (order == shownOrder_ && shiftCode == shownCode_) return;
  shownOrder_ = order;
  shownCode_ = shiftCode;
  const zw::DiskSet& set = cylinder_.diskSet();
  std::string line = decodedLines(set, order, {shiftCode}, std::string_view(head_).substr(0, lineLength(set)));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  cylinder_.showKey(order, shiftCode, line);
}

// --- The end -------------------------------------------------------------------------------------

// The word an outcome names, as the words field gives it to the search.
QString BreakTab::word(const zw::BreakOutcome& outcome) const {
  const std::vector<std::string> words = wordsOf(words_->text());
  return outcome.word < words.size() ? QString::fromStdString(lettersOf(words[outcome.word], cylinder_.diskSet()))
                                     : QString();
}

// `ran` is empty when the break was stopped.
void BreakTab::finish(std::optional<zw::BreakRun::Result> ran) {
  frameTimer_.stop();
  run_.reset();
  setSearching(false);
  const QString time = seconds(elapsed_);
  if (ran && !ran->error.empty()) {
    cylinder_.endShowing();
    status_->setText(tr("Die Suche brach ab: %1").arg(QString::fromStdString(ran->error)));
    return;
  }
  static const zw::BreakOutcome kStopped{.status = zw::BreakStatus::stopped, .word = 0, .results = {}};
  const zw::BreakOutcome& outcome = ran ? ran->outcome : kStopped;
  switch (outcome.status) {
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
  // The first lines' codes, wrapped: a row per line of a long message would
  // otherwise widen the window past the screen.
  const QString codes = codesText(result.codes, result.codesSettled, u", ", kShownCodes);
  key_->setText(result.perLine()
                    ? tr("Scheibenreihenfolge %1   Reihe jeder Zeile: %2").arg(shownOrder(result.order), codes)
                    : tr("Scheibenreihenfolge %1   Verschiebungskode %2").arg(shownOrder(result.order), codes));
  messageWriter_->write(std::move(ran->message), PieceWriter::Where::wholeText);
  // The main window takes the order and the first line, with that line's own row.
  const bool whole = result.codesSettled.front() && result.order.find(zw::kUnknownDisk) == std::string::npos;
  if (whole) {
    status_->setText(tr("Gebrochen in %1 s. Das Hauptfenster dekodiert die erste Zeile mit dem Schlüssel; "
                        "Strg+Z nimmt ihn dort zurück.")
                         .arg(time));
    cylinder_.decode(result.order, result.codes.front(), head_.substr(0, lineLength(cylinder_.diskSet())));
  } else {
    cylinder_.endShowing();
    status_->setText(tr("Nach %1 s: nicht jede Stelle steht fest (? im Schlüssel, . in der Nachricht). "
                        "Das Hauptfenster bleibt, wie es war.")
                         .arg(time));
  }
}

void BreakTab::setSearching(bool searching) {
  start_->setEnabled(!searching);
  stop_->setEnabled(searching);
  cipherText_->setReadOnly(searching);
  words_->setReadOnly(searching);
}
