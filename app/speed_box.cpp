#include "app/speed_box.h"

#include <QLineEdit>
#include <algorithm>

#include "model/constants.h"
#include "model/integer.h"

SpeedBox::SpeedBox(QWidget* parent) : QAbstractSpinBox(parent) { lineEdit()->setText(QString::number(zw::kMinSpeed)); }

int SpeedBox::value() const { return zw::trySaturatingInteger(text().toStdString()).value_or(zw::kMinSpeed); }

void SpeedBox::stepBy(int steps) {
  const long long target = static_cast<long long>(value()) + steps;
  lineEdit()->setText(QString::number(std::clamp<long long>(target, zw::kMinSpeed, zw::kMaxSpeed)));
  selectAll();
}

QValidator::State SpeedBox::validate(QString&, int&) const {
  return QValidator::Acceptable;  // any text may stand; it reads as 0 when it is no number
}

QAbstractSpinBox::StepEnabled SpeedBox::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (value() < zw::kMaxSpeed) enabled |= StepUpEnabled;
  if (value() > zw::kMinSpeed) enabled |= StepDownEnabled;
  return enabled;
}

void SpeedBox::focusOutEvent(QFocusEvent* event) {
  const int current = value();
  if (current < zw::kMinSpeed || current > zw::kMaxSpeed) {
    lineEdit()->setText(QString::number(std::clamp(current, zw::kMinSpeed, zw::kMaxSpeed)));
  }
  QAbstractSpinBox::focusOutEvent(event);
}
