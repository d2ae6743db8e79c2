#include "app/read_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>

#include "analysis/line_codes.h"
#include "app/analysis_parts.h"

namespace {

// A code as the main window's field holds it once decoded with.
QString codeText(zw::ShiftCode code) { return QString::number(code.signedFor(zw::Mode::decode)); }

}  // namespace

ReadTab::ReadTab(zw::CylinderPort& cylinder, QWidget* parent) : QWidget(parent), cylinder_(cylinder) {
  auto* grid = new QGridLayout(this);
  auto* textLabel = new QLabel(tr("&Geheimtext:"), this);
  textLabel->setObjectName(QStringLiteral("textLabel"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("text"));
  text_->setFont(fixedFont());
  text_->setPlaceholderText(tr("leer: die Geheimnachricht des Hauptfensters"));
  text_->setTabChangesFocus(true);
  text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 4 + 12);
  textLabel->setBuddy(text_);
  rank_ = new QPushButton(tr("&Neu lesen"), this);
  rank_->setObjectName(QStringLiteral("rank"));
  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("source"));
  source_->setWordWrap(true);
  lines_ = readabilityTable({tr("Zeile"), tr("Kode"), tr("Klartext"), tr("Lesbarkeit")}, 3, this);
  lines_->setObjectName(QStringLiteral("lines"));
  rows_ = readabilityTable({tr("Kode"), tr("Reihe"), tr("Lesbarkeit")}, 2, this);
  rows_->setObjectName(QStringLiteral("rows"));
  decode_ = new QPushButton(tr("Im Hauptfenster &dekodieren"), this);
  decode_->setObjectName(QStringLiteral("decodeRow"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(decode_);
  grid->addWidget(textLabel, 0, 0, Qt::AlignTop);
  grid->addWidget(text_, 0, 1);
  grid->addWidget(rank_, 0, 2, Qt::AlignTop);
  grid->addWidget(source_, 1, 0, 1, 3);
  grid->addWidget(lines_, 2, 0, 1, 3);
  grid->addWidget(rows_, 3, 0, 1, 3);
  grid->addLayout(bottom, 4, 0, 1, 3);
  grid->setRowStretch(2, 1);
  grid->setRowStretch(3, 1);

  typing_.setSingleShot(true);
  typing_.setInterval(std::chrono::milliseconds(150));
  connect(&typing_, &QTimer::timeout, this, &ReadTab::rankRows);
  connect(rank_, &QPushButton::clicked, this, &ReadTab::rankRows);
  connect(text_, &QPlainTextEdit::textChanged, &typing_, qOverload<>(&QTimer::start));
  connect(lines_, &QTreeWidget::currentItemChanged, this, &ReadTab::showRows);
  connect(lines_, &QTreeWidget::itemActivated, this, &ReadTab::decodeChosenLine);
  connect(rows_, &QTreeWidget::itemActivated, this, &ReadTab::decodeChosenRow);
  connect(decode_, &QPushButton::clicked, this, &ReadTab::decodeChosenRow);
}

QStringList ReadTab::readout() const {
  return {QStringLiteral("lines=%1").arg(lines_->topLevelItemCount()),
          QStringLiteral("rows=%1").arg(rows_->topLevelItemCount()),
          source_->objectName() + '=' + QString(source_->text()).replace(' ', '_')};
}

// Every line of the text, each off the row that reads best with the lines
// around it (analysis/line_codes.h), up to kMostReadLines of them.
void ReadTab::rankRows() {
  typing_.stop();
  const bool typed = !text_->document()->isEmpty();
  const zw::DiskSet& set = cylinder_.diskSet();
  const std::size_t line = lineLength(set);
  const std::string all = lettersOf(typed ? text_->toPlainText().toStdString() : cylinder_.secretMessage(), set);
  letters_ = all.substr(0, kMostReadLines * line);
  order_ = cylinder_.diskOrder();
  codes_.clear();
  lines_->clear();
  rows_->clear();
  rankedRows_.clear();
  if (letters_.empty()) {
    source_->setText(typed ? tr("Der Text hat keinen Buchstaben A bis Z.")
                           : tr("Die Geheimnachricht des Hauptfensters ist leer: tippe einen Geheimtext ein."));
    decode_->setEnabled(false);
    emit changed();
    return;
  }
  const zw::DiskOrder disks = disksOf(set, order_);
  zw::LineCodeReader reader(set, disks);
  std::string decoded;
  reader.add(letters_, decoded);
  reader.end(decoded);
  codes_ = reader.codes();
  const zw::RowRanker ranker(set, disks);
  for (std::size_t index = 0; index < codes_.size(); ++index) {
    const std::string cipher = letters_.substr(index * line, line);
    const std::vector<zw::RankedRow> rows = ranker.rank(cipher);
    const auto chosen =
        std::find_if(rows.begin(), rows.end(), [&](const zw::RankedRow& r) { return r.shiftCode == codes_[index]; });
    addReadabilityRow(lines_,
                      {QString::number(index + 1), codeText(codes_[index]),
                       QString::fromStdString(decoded.substr(index * (line + 1), cipher.size())), QString()},
                      chosen == rows.end() ? 0.0 : chosen->readability());
  }
  const int count = static_cast<int>(codes_.size());
  QString text = tr("Zeilen: %n, unter der Scheibenreihenfolge %1 jede mit der Reihe, die mit den Zeilen um sie am "
                    "besten liest. Darunter die %2 Reihen der gewählten Zeile, die lesbarste zuerst; die gewählte "
                    "Reihe dekodiert das Hauptfenster.",
                    nullptr, count)
                     .arg(QString::fromStdString(order_))
                     .arg(set.letters().size() - 1);
  if (all.size() > letters_.size()) {
    text += ' ' + tr("Vom längeren Text liest das Fenster die ersten %1 Zeilen; zidiriraz-text liest ihn ganz.")
                      .arg(kMostReadLines);
  }
  source_->setText(text);
  lines_->setCurrentItem(lines_->topLevelItem(0));
  emit changed();
}

void ReadTab::showRows() {
  rows_->clear();
  rankedRows_.clear();
  const int index = lines_->indexOfTopLevelItem(lines_->currentItem());
  decode_->setEnabled(index >= 0);
  if (index < 0 || static_cast<std::size_t>(index) >= codes_.size()) return;
  line_ = static_cast<std::size_t>(index);
  const zw::DiskSet& set = cylinder_.diskSet();
  const std::size_t line = lineLength(set);
  rankedRows_ = zw::RowRanker(set, disksOf(set, order_)).rank(letters_.substr(line_ * line, line));
  QTreeWidgetItem* chosen = nullptr;
  for (const zw::RankedRow& ranked : rankedRows_) {
    QTreeWidgetItem* item = addReadabilityRow(
        rows_, {codeText(ranked.shiftCode), QString::fromStdString(ranked.row), QString()}, ranked.readability());
    if (ranked.shiftCode == codes_[line_]) chosen = item;
  }
  rows_->setCurrentItem(chosen);
  emit changed();
}

// The line and row chosen go into the main window. The order the text was
// read under is the one the main window draws with, unless its field changed
// since; then it goes in as well.
void ReadTab::decodeChosenRow() {
  const int index = rows_->indexOfTopLevelItem(rows_->currentItem());
  if (index < 0 || static_cast<std::size_t>(index) >= rankedRows_.size()) return;
  const std::string order = cylinder_.diskOrder() == order_ ? std::string() : order_;
  const std::size_t line = lineLength(cylinder_.diskSet());
  cylinder_.decode(order, rankedRows_[static_cast<std::size_t>(index)].shiftCode, letters_.substr(line_ * line, line));
}

void ReadTab::decodeChosenLine() {
  const int index = lines_->indexOfTopLevelItem(lines_->currentItem());
  if (index < 0 || static_cast<std::size_t>(index) >= codes_.size()) return;
  const std::string order = cylinder_.diskOrder() == order_ ? std::string() : order_;
  const std::size_t line = lineLength(cylinder_.diskSet());
  cylinder_.decode(order, codes_[static_cast<std::size_t>(index)],
                   letters_.substr(static_cast<std::size_t>(index) * line, line));
}
