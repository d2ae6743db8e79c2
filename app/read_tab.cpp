#include "app/read_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>

#include "analysis/rows.h"
#include "app/analysis_parts.h"

ReadTab::ReadTab(zw::CylinderPort& cylinder, QWidget* parent) : QWidget(parent), cylinder_(cylinder) {
  auto* grid = new QGridLayout(this);
  auto* lineLabel = new QLabel(tr("&Zeile:"), this);
  lineLabel->setObjectName(QStringLiteral("lineLabel"));
  line_ = new QLineEdit(this);
  line_->setObjectName(QStringLiteral("line"));
  line_->setFont(fixedFont());
  line_->setPlaceholderText(tr("leer: die Geheimnachricht des Hauptfensters"));
  lineLabel->setBuddy(line_);
  rank_ = new QPushButton(tr("&Neu lesen"), this);
  rank_->setObjectName(QStringLiteral("rank"));
  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("source"));
  source_->setWordWrap(true);
  rows_ = readabilityTable({tr("Kode"), tr("Zeile"), tr("Lesbarkeit")}, 2, this);
  rows_->setObjectName(QStringLiteral("rows"));
  decode_ = new QPushButton(tr("Im Hauptfenster &dekodieren"), this);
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

  connect(rank_, &QPushButton::clicked, this, &ReadTab::rankRows);
  connect(line_, &QLineEdit::textChanged, this, &ReadTab::rankRows);
  connect(rows_, &QTreeWidget::itemActivated, this, &ReadTab::decodeChosenRow);
  connect(decode_, &QPushButton::clicked, this, &ReadTab::decodeChosenRow);
}

QStringList ReadTab::readout() const {
  return {QStringLiteral("rows=%1").arg(rows_->topLevelItemCount()),
          source_->objectName() + '=' + QString(source_->text()).replace(' ', '_')};
}

void ReadTab::rankRows() {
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
      // As decoding takes it, and as the main window's field will show it.
      addReadabilityRow(rows_,
                        {QString::number(ranked.shiftCode.signedFor(zw::Mode::decode)),
                         QString::fromStdString(ranked.row), QString()},
                        ranked.readability());
    }
    rows_->setCurrentItem(rows_->topLevelItem(0));
  }
  decode_->setEnabled(!rankedLine_.empty());
  emit changed();
}

void ReadTab::decodeChosenRow() {
  const int index = rows_->indexOfTopLevelItem(rows_->currentItem());
  if (index < 0 || static_cast<std::size_t>(index) >= rankedRows_.size() || rankedLine_.empty()) return;
  const zw::ShiftCode code = rankedRows_[static_cast<std::size_t>(index)].shiftCode;
  // The order the rows were ranked under is the one the main window draws with,
  // unless its field changed since; then it goes in as well.
  const std::string order = cylinder_.diskOrder() == rankedOrder_ ? std::string() : rankedOrder_;
  cylinder_.decode(order, code, rankedLine_);
}
