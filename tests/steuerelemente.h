// The main window's controls, found by the object names the layout gives them,
// for tests that drive the window as a user would.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <stdexcept>
#include <string>

#include "app/drehfeld.h"
#include "app/malflaeche.h"

// The child of `eltern` called `name`; a name the layout does not have fails the test.
template <class W>
W* kind(const QObject& eltern, const char* name) {
  W* w = eltern.findChild<W*>(QString::fromLatin1(name));
  if (w == nullptr) throw std::logic_error(std::string("the window has no such control: ") + name);
  return w;
}

struct Steuerelemente {
  explicit Steuerelemente(const QObject& fenster)
      : malflaeche(kind<Malflaeche>(fenster, "malflaeche")),
        reihenfolge(kind<QLineEdit>(fenster, "reihenfolge")),
        verschiebungskode(kind<QLineEdit>(fenster, "verschiebungskode")),
        klartext(kind<QLineEdit>(fenster, "klartext")),
        geheimtext(kind<QLineEdit>(fenster, "geheimtext")),
        tempo(kind<Drehfeld>(fenster, "tempo")),
        vertauschen(kind<QPushButton>(fenster, "vertauschen")),
        uebernehmen(kind<QPushButton>(fenster, "uebernehmen")),
        walzeVorwaerts(kind<QPushButton>(fenster, "walzeVorwaerts")),
        walzeRueckwaerts(kind<QPushButton>(fenster, "walzeRueckwaerts")),
        kodieren(kind<QPushButton>(fenster, "kodieren")),
        dekodieren(kind<QPushButton>(fenster, "dekodieren")) {}

  Malflaeche* malflaeche;
  QLineEdit* reihenfolge;
  QLineEdit* verschiebungskode;
  QLineEdit* klartext;
  QLineEdit* geheimtext;
  Drehfeld* tempo;
  QPushButton* vertauschen;
  QPushButton* uebernehmen;
  QPushButton* walzeVorwaerts;
  QPushButton* walzeRueckwaerts;
  QPushButton* kodieren;
  QPushButton* dekodieren;
};
