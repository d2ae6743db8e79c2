#include "app/debug_readout.h"

#ifndef NDEBUG

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace {

qsizetype openBoxes() {
  const auto windows = QApplication::topLevelWidgets();
  return std::count_if(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->isVisible() && qobject_cast<const QMessageBox*>(w); });
}

// The first `count` values.
template <class Range>
QString commaList(const Range& values, std::size_t count, const auto& toText) {
  QString text;
  for (std::size_t k = 0; k < count; ++k) text += toText(values[k]) + (k + 1 < count ? "," : "");
  return text;
}

// Written to a side file and renamed, so a reader never sees half a line.
void writeLine(const QString& target, const QString& line) {
  QFile file(target + QStringLiteral(".new"));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(line.toUtf8());
    file.close();
    std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData());
  }
}

}  // namespace

void writeAnalysisReadout(const QString& line) {
  static const QString target = qEnvironmentVariable("ZIDIRIRAZ_STATE");
  if (!target.isEmpty()) writeLine(target + QStringLiteral(".analysis"), line + '\n');
}

// Written to a side file and renamed, so a reader never sees half a line.
void writeDebugReadout(const zw::State& state, int disks, int depth, const QWidget& window) {
  const auto* encodeButton = window.findChild<QPushButton*>(QStringLiteral("encode"));
  const auto* decodeButton = window.findChild<QPushButton*>(QStringLiteral("decode"));
  static const QString target = qEnvironmentVariable("ZIDIRIRAZ_STATE");
  if (target.isEmpty()) return;
  QString line = QStringLiteral("depth=%1 boxes=%2 ready=%3 encode=%4 decode=%5 positions=")
                     .arg(depth)
                     .arg(openBoxes())
                     .arg(state.ready ? 1 : 0)
                     .arg(encodeButton->text().replace(' ', '_'), decodeButton->text().replace(' ', '_'));
  // The columns of the disks on the axle; the state has room for the largest set.
  const auto columns = static_cast<std::size_t>(disks);
  line += commaList(state.positions, columns, [](std::int32_t s) { return QString::number(s); });
  line += QStringLiteral(" turn_offsets=");
  line += commaList(state.turnOffsets, columns, [](double w) { return QString::number(w, 'g', 17); });
  line += QStringLiteral(" entry_row=%1 exit_row=%2")
              .arg(QString::fromStdString(state.entryRow), QString::fromStdString(state.exitRow));
  // Every label's and button's text by the control's name, in the window's language.
  QStringList texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->objectName() + ':' + label->text();
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    texts << button->objectName() + ':' + button->text();
  }
  texts.sort();
  line += QStringLiteral(" texts=") + texts.join('|').replace(' ', '_') + '\n';
  writeLine(target, line);
}

#endif
