#include "app/drehfeld.h"

#include <QLineEdit>
#include <algorithm>

#include "model/ganzzahl.h"
#include "model/konstanten.h"

Drehfeld::Drehfeld(QWidget* parent) : QAbstractSpinBox(parent) { lineEdit()->setText(QString::number(zw::kTempoMin)); }

int Drehfeld::value() const { return zw::ganzzahlVersuchen(text().toStdString()).value_or(zw::kTempoMin); }

void Drehfeld::stepBy(int schritte) {
  const long long ziel = static_cast<long long>(value()) + schritte;
  lineEdit()->setText(QString::number(std::clamp<long long>(ziel, zw::kTempoMin, zw::kTempoMax)));
  selectAll();
}

QValidator::State Drehfeld::validate(QString&, int&) const {
  return QValidator::Acceptable;  // any text may stand; it reads as 0 when it is no number
}

QAbstractSpinBox::StepEnabled Drehfeld::stepEnabled() const {
  StepEnabled frei = StepNone;
  if (value() < zw::kTempoMax) frei |= StepUpEnabled;
  if (value() > zw::kTempoMin) frei |= StepDownEnabled;
  return frei;
}

void Drehfeld::focusOutEvent(QFocusEvent* event) {
  const int wert = value();
  if (wert < zw::kTempoMin || wert > zw::kTempoMax) {
    lineEdit()->setText(QString::number(std::clamp(wert, zw::kTempoMin, zw::kTempoMax)));
  }
  QAbstractSpinBox::focusOutEvent(event);
}
