#include "app/analysis_parts.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "analysis/break_trace.h"
#include "model/letters.h"
#include "model/line_coder.h"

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

std::string lettersOf(std::string_view text, const zw::DiskSet& set) {
  zw::LetterReader reader;
  std::string letters;
  const std::string_view carried = set.letters();
  for (const std::uint8_t letter : reader.read(text)) {
    const char c = static_cast<char>('A' + letter);
    if (carried.find(c) != std::string_view::npos) letters.push_back(c);
  }
  return letters;
}

zw::DiskOrder disksOf(const zw::DiskSet& set, std::string_view order) {
  auto parsed = zw::parseDiskOrder(set, order);
  if (auto* disks = std::get_if<zw::DiskOrder>(&parsed)) return std::move(*disks);
  throw std::invalid_argument("'" + std::string(order) + "': " + std::get<std::string>(parsed));
}

std::string completedOrder(const zw::DiskSet& set, std::string_view order) {
  // The set's own order text names every disk once, so its places can be
  // taken one by one: characters for the M-94 set, numbers between commas
  // for any other.
  std::vector<std::string> places;
  if (set.namedByLetters()) {
    for (const char c : order) places.emplace_back(1, c);
  } else {
    for (const QString& place : QString::fromLatin1(order).split(QLatin1Char(',')))
      places.push_back(place.toStdString());
  }
  std::vector<std::string> unused;
  for (int disk = 0; disk < set.disks(); ++disk) {
    std::string name = set.diskName(disk);
    if (std::find(places.begin(), places.end(), name) == places.end()) unused.push_back(std::move(name));
  }
  std::size_t next = 0;
  for (std::string& place : places) {
    if (place == std::string(1, zw::kUnknownDisk) && next < unused.size()) place = unused[next++];
  }
  std::string completed;
  for (const std::string& place : places) {
    if (!set.namedByLetters() && !completed.empty()) completed.push_back(',');
    completed += place;
  }
  return completed;
}

std::string decodedLines(const zw::DiskSet& set, std::string_view order, const zw::LineCodes& codes,
                         std::string_view letters) {
  if (codes.empty()) return {};
  zw::LineCoder coder(
      set, disksOf(set, order), [&codes](std::size_t line) { return codes[std::min(line, codes.size() - 1)]; },
      zw::Mode::decode);
  std::string out;
  coder.feed(letters, out);
  coder.end(out);
  return out;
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
