#include "app/analysis_parts.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>

#include "model/letters.h"

namespace {

constexpr int kBarRole = Qt::UserRole;  // an item's readability, 0..1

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

}  // namespace

std::string lettersOf(std::string_view text) {
  zw::LetterReader reader;
  std::string letters;
  for (const std::uint8_t letter : reader.read(text)) letters.push_back(static_cast<char>('A' + letter));
  return letters;
}

QFont fixedFont() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(kControlFontPixels + 1);
  return f;
}

void setLeastLines(QPlainTextEdit* edit, int lines) {
  const int margins = 2 * edit->frameWidth() + 2 * static_cast<int>(edit->document()->documentMargin());
  edit->setMinimumHeight(QFontMetrics(edit->font()).lineSpacing() * lines + margins);
}

QTreeWidget* readabilityTable(const QStringList& headers, int barColumn, QWidget* parent) {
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

QTreeWidgetItem* addReadabilityRow(QTreeWidget* table, const QStringList& texts, double readability) {
  auto* item = new QTreeWidgetItem(table, texts);
  const int barColumn = static_cast<int>(texts.size()) - 1;
  item->setData(barColumn, kBarRole, readability);
  item->setText(barColumn, QStringLiteral("%1 %").arg(static_cast<int>(readability * 100 + 0.5)));
  item->setForeground(barColumn, Qt::transparent);  // for the accessible name and copying, not for the eye
  for (int column = 0; column < barColumn; ++column) item->setFont(column, fixedFont());
  return item;
}
