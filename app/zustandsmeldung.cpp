#include "app/zustandsmeldung.h"

#ifndef NDEBUG

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace {

qsizetype offeneBoxen() {
  const auto fenster = QApplication::topLevelWidgets();
  return std::count_if(fenster.begin(), fenster.end(),
                       [](const QWidget* w) { return w->isVisible() && qobject_cast<const QMessageBox*>(w); });
}

template <class Reihe>
QString liste(const Reihe& werte, const auto& alsText) {
  QString text;
  for (std::size_t k = 0; k < werte.size(); ++k) text += alsText(werte[k]) + (k + 1 < werte.size() ? "," : "");
  return text;
}

}  // namespace

// Written to a side file and renamed, so a reader never sees half a line.
void zustandMelden(const zw::Zustand& zustand, int tiefe, const QPushButton& kodieren, const QPushButton& dekodieren) {
  static const QString ziel = qEnvironmentVariable("ZIDIRIRAZ_ZUSTAND");
  if (ziel.isEmpty()) return;
  QString zeile = QStringLiteral("tiefe=%1 boxen=%2 bereit=%3 kodieren=%4 dekodieren=%5 stellung=")
                      .arg(tiefe)
                      .arg(offeneBoxen())
                      .arg(zustand.bereit ? 1 : 0)
                      .arg(kodieren.text().replace(' ', '_'), dekodieren.text().replace(' ', '_'));
  zeile += liste(zustand.stellung, [](std::int32_t s) { return QString::number(s); });
  zeile += QStringLiteral(" drehwinkel=");
  zeile += liste(zustand.drehwinkel, [](double w) { return QString::number(w, 'g', 17); });
  zeile += QStringLiteral(" eingang=%1 ausgang=%2\n")
               .arg(QString::fromStdString(zustand.eingang), QString::fromStdString(zustand.ausgang));
  QFile datei(ziel + QStringLiteral(".neu"));
  if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    datei.write(zeile.toUtf8());
    datei.close();
    std::rename(QFile::encodeName(datei.fileName()).constData(), QFile::encodeName(ziel).constData());
  }
}

#endif
