// The speed field: a spin box that takes any text while it has the focus,
// reads it as a whole number (0 when it is none; one beyond 32 bits as the
// nearest 32-bit value, so that it lies beyond the range on the side it was
// typed), and brings it into 0..10 only when it loses the focus. A QSpinBox
// would refuse "15" while typing.
#pragma once

#include <QAbstractSpinBox>

class SpeedBox : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit SpeedBox(QWidget* parent = nullptr);

  int value() const;  // never raises, never changes the text, never clamps

  void stepBy(int steps) override;
  QValidator::State validate(QString& text, int& pos) const override;

protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
};
